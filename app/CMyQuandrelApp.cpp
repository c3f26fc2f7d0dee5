#include "app/CMyQuandrelApp.h"

#include "ui/CMyQuandrelDlg.h"

BEGIN_MESSAGE_MAP(CMyQuandrelApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CMyQuandrelApp::CMyQuandrelApp() {
    m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_RESTART;
}

CMyQuandrelApp::~CMyQuandrelApp() = default;

BOOL CMyQuandrelApp::InitInstance() {
    CWinApp::InitInstance(); // registers for restart
    SetRegistryKey(u"应用程序向导生成的本地应用程序");

    {
        CMyQuandrelDlg dialog;
        m_pMainWnd = &dialog;
        dialog.DoModal();
        m_pMainWnd = nullptr; // the window is gone, and soon the object too
    }
    // No message loop follows: the process ends with the dialog.
    return FALSE;
}
