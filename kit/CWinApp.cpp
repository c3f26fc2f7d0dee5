#include "kit/CWinApp.h"

#include "kit/ApplicationName.h"
#include "kit/CDialog.h"
#include "kit/ExecutableFile.h"
#include "kit/MessageBox.h"
#include "kit/Platform.h"

namespace {
CWinApp* theApp = nullptr;
} // namespace

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char16_t* appName) {
    if (appName)
        m_strAppName = CString(appName);
    SetApplicationName(m_strAppName);
    theApp = this;
}

CWinApp::~CWinApp() {
    if (theApp == this) {
        theApp = nullptr;
        SetApplicationName(CString());
    }
}

BOOL CWinApp::InitInstance() {
    platform::InitialiseCommonControls();
    if (m_dwRestartManagerSupportFlags & AFX_RESTART_MANAGER_SUPPORT_RESTART)
        // When the session ends, every running dialog ends as if cancelled.
        platform::RegisterForRestart([] { CDialog::EndAllModal(IDCANCEL); });
    return TRUE;
}

int CWinApp::ExitInstance() { return 0; }

void CWinApp::SetRegistryKey(const char16_t* /*key*/) {}

// The help file is <executable name>.HLP beside the executable, and the
// context 0x20000 plus the template number of the dialog on top, or 0
// without one.
void CWinApp::OnHelp() {
    const CDialog* top = CDialog::TopModalDialog();
    const CString helpFile =
        HelpFilePath(platform::ExecutableFolder(), platform::ExecutableFileName());
    if (!platform::ShowHelp(helpFile, top ? 0x20000 + top->GetTemplateId() : 0))
        AfxMessageBox(CString(u"启动帮助失败。"), MB_OK | MB_ICONEXCLAMATION);
}

CWinApp* AfxGetApp() { return theApp; }

int AfxWinMain(int argc, char** argv) {
    platform::Application application(argc, argv, AfxReportHandlerException);
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    if (app->m_strAppName.IsEmpty())
        app->m_strAppName = AfxGetAppName();
    SetApplicationName(app->m_strAppName);
    platform::NameApplication(app->m_strAppName);
    // Without a successful InitInstance there is no message loop: straight
    // to ExitInstance. Run ends with ExitInstance itself.
    const int result =
        app->InitApplication() && app->InitInstance() ? app->Run() : app->ExitInstance();
    return application.Finish(result);
}
