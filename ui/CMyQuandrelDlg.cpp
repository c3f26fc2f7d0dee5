/*
 * Runs a two-way converter window: each button reads one input box and writes the converted text
 * to its result box, decimal to base 36 through edits 0 and 1, base 36 to decimal through edits 2
 * and 3. DoDataExchange ties those array slots to their controls, so it has to run before either
 * button handler. The icon loaded at construction serves the title bar, the minimised painting and
 * the drag image alike.
 */
#include "ui/CMyQuandrelDlg.h"

#include "convert/base36.h"
#include "kit/CDataExchange.h"
#include "kit/CMenu.h"
#include "kit/CPaintDC.h"
#include "kit/CRect.h"
#include "kit/Platform.h"
#include "res/ResourceIds.h"
#include "ui/CAboutDlg.h"

BEGIN_MESSAGE_MAP(CMyQuandrelDlg, CDialogEx)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(kToBase36Button, &CMyQuandrelDlg::OnConvertToBase36)
    ON_BN_CLICKED(kToDecimalButton, &CMyQuandrelDlg::OnConvertToDecimal)
END_MESSAGE_MAP()

CMyQuandrelDlg::CMyQuandrelDlg(CWnd* parent)
    : CDialogEx(IDD, parent), m_hIcon(platform::LoadIconResource(kApplicationIcon)) {}

CMyQuandrelDlg::~CMyQuandrelDlg() = default;

void CMyQuandrelDlg::DoDataExchange(CDataExchange* exchange) {
    CDialogEx::DoDataExchange(exchange);
    DDX_Control(exchange, kDecimalInputBox, m_edit[0]);
    DDX_Control(exchange, kBase36ResultBox, m_edit[1]);
    DDX_Control(exchange, kBase36InputBox, m_edit[2]);
    DDX_Control(exchange, kDecimalResultBox, m_edit[3]);
    // Ten and seven characters both hold the largest 32-bit value: 4294967295 is 1Z141Z3 in base
    // 36. The limits can be sent only once the boxes are bound above.
    m_edit[0].SendMessage(EM_LIMITTEXT, 10, 0);
    m_edit[2].SendMessage(EM_LIMITTEXT, 7, 0);
}

BOOL CMyQuandrelDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();

    // The About entry goes at the end of the system menu, after a separator.
    if (CMenu* systemMenu = GetSystemMenu(FALSE)) {
        const CString aboutText = platform::LoadStringResource(kAboutMenuString);
        // With no text, the separator is left out too.
        if (!aboutText.IsEmpty()) {
            systemMenu->AppendMenu(MF_SEPARATOR);
            systemMenu->AppendMenu(MF_STRING, kAboutCommand, aboutText);
        }
    }

    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    return TRUE; // the dialog manager focuses the first tab stop
}

void CMyQuandrelDlg::OnSysCommand(UINT id, LPARAM /*lParam*/) {
    // Windows uses the low four bits of a system command itself, so they are masked off before
    // comparing: 0xF012 becomes 0xF010.
    if ((id & 0xFFF0) == kAboutCommand) {
        CAboutDlg about;
        about.DoModal();
    } else {
        Default();
    }
}

void CMyQuandrelDlg::OnPaint() {
    if (!IsIconic()) {
        CDialogEx::OnPaint();
        return;
    }
    // Minimised: the icon, centred on the erased background.
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int iconWidth = GetSystemMetrics(SM_CXICON);
    const int iconHeight = GetSystemMetrics(SM_CYICON);
    CRect client;
    GetClientRect(&client);
    // An odd leftover pixel goes to the left: a client width of 37 with a 32-pixel icon gives x =
    // 3.
    const int x = (client.Width() - iconWidth + 1) / 2;
    const int y = (client.Height() - iconHeight + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CMyQuandrelDlg::OnQueryDragIcon() { return m_hIcon; }

void CMyQuandrelDlg::OnConvertToBase36() {
    CString decimalText;
    m_edit[0].GetWindowText(decimalText);
    m_edit[1].SetWindowText(ConvertDecimalTextToBase36(decimalText));
}

void CMyQuandrelDlg::OnConvertToDecimal() {
    CString base36Text;
    m_edit[2].GetWindowText(base36Text);
    const int length = m_edit[2].GetWindowTextLength();
    m_edit[3].SetWindowText(ConvertBase36TextToDecimal(base36Text, length));
}
