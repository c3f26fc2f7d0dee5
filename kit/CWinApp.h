#pragma once

#include "kit/ApplicationName.h"
#include "kit/CString.h"
#include "kit/CWinThread.h"

inline constexpr DWORD AFX_RESTART_MANAGER_SUPPORT_RESTART = 0x01;

// The application object. Exactly one exists, a static object of the
// program; the constructor records it, and the kit's entry (AfxWinMain)
// runs it: InitApplication, InitInstance, the message loop only when
// InitInstance returned TRUE, then ExitInstance.
class CWinApp : public CWinThread {
    DECLARE_MESSAGE_MAP()

public:
    explicit CWinApp(const char16_t* appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitApplication() { return TRUE; }
    BOOL InitInstance() override;
    int ExitInstance() override;

    // Stores nothing: the program keeps no settings, so neither the key nor
    // a profile name is ever read.
    void SetRegistryKey(const char16_t* key);
    // Asks the help service for the context of the topmost modal dialog (0
    // without one).
    void OnHelp();

    CString m_strAppName;
    DWORD m_dwRestartManagerSupportFlags = 0;
};

CWinApp* AfxGetApp();

// The kit's entry: sets the lower layer up and runs the application object.
// Returns the process's exit status.
int AfxWinMain(int argc, char** argv);
