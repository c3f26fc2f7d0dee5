#include "ui/CAboutDlg.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialogEx)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialogEx(IDD) {}

CAboutDlg::~CAboutDlg() = default;

// The About box binds no control.
void CAboutDlg::DoDataExchange(CDataExchange* exchange) { CDialogEx::DoDataExchange(exchange); }
