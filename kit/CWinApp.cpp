#include "kit/CWinApp.h"

#include "kit/HelpService.h"
#include "kit/KitApplication.h"
#include "kit/MessageBox.h"
#include "kit/QtText.h"
#include "kit/RestartService.h"

#include <QApplication>
#include <QFileInfo>

namespace {
CWinApp* theApp = nullptr;
} // namespace

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char16_t* appName) {
    if (appName)
        m_strAppName = CString(appName);
    theApp = this;
}

CWinApp::~CWinApp() {
    if (theApp == this)
        theApp = nullptr;
}

BOOL CWinApp::InitInstance() {
    if (m_dwRestartManagerSupportFlags & AFX_RESTART_MANAGER_SUPPORT_RESTART)
        RegisterApplicationRestart();
    return TRUE;
}

int CWinApp::ExitInstance() { return 0; }

void CWinApp::SetRegistryKey(const char16_t* key) {
    m_strRegistryKey = CString(key);
    m_strProfileName = AfxGetAppName();
}

void CWinApp::OnHelp() {
    if (!WinHelp(ActiveHelpContext()))
        AfxMessageBox(CString(u"启动帮助失败。"), MB_OK | MB_ICONEXCLAMATION);
}

CWinApp* AfxGetApp() { return theApp; }

CWnd* AfxGetMainWnd() { return theApp ? theApp->m_pMainWnd : nullptr; }

CString AfxGetAppName() {
    if (theApp && !theApp->m_strAppName.IsEmpty())
        return theApp->m_strAppName;
    // Qt gives the file the process runs, with links resolved: started as
    // `quandrel`, a link to `Quandrel`, the name is still "Quandrel", while a
    // renamed copy takes its own name.
    return FromQString(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

int AfxWinMain(int argc, char** argv) {
    KitApplication application(argc, argv);
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    app->m_strAppName = AfxGetAppName();
    // Qt names the application after argv[0]; the class in WM_CLASS comes
    // from it and must match the desktop entry's StartupWMClass.
    QCoreApplication::setApplicationName(ToQString(app->m_strAppName));
    // Without a successful InitInstance there is no message loop: straight
    // to ExitInstance. Run ends with ExitInstance itself.
    const int result = app->InitApplication() && app->InitInstance() ? app->Run()
                                                                      : app->ExitInstance();
    return application.Finish(result);
}
