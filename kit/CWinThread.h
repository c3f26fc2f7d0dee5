#pragma once

#include "kit/CCmdTarget.h"

class CWnd;

// The user-interface thread: its main window, and the steps the kit's entry
// runs it through.
class CWinThread : public CCmdTarget {
public:
    CWnd* m_pMainWnd = nullptr;

    virtual BOOL InitInstance() { return FALSE; }
    // The message loop; returns the exit status.
    virtual int Run();
    virtual int ExitInstance() { return 0; }
};
