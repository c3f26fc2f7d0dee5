#pragma once

#include "kit/CCmdTarget.h"

class CWnd;

// The user-interface thread: its main window, and the steps the kit's entry
// runs it through. The thread object (the application object) is also
// where commands go that no window handles.
class CWinThread : public CCmdTarget {
public:
    CWinThread();
    ~CWinThread() override;
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    CWnd* m_pMainWnd = nullptr;

    virtual BOOL InitInstance() { return FALSE; }
    // The message loop; returns the exit status.
    virtual int Run();
    virtual int ExitInstance() { return 0; }
};

// The thread object now living (the application object), or nullptr.
CWinThread* AfxGetThread();
// Its main window, or nullptr.
CWnd* AfxGetMainWnd();
