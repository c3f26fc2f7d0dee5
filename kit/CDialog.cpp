#include "kit/CDialog.h"

#include "kit/CDataExchange.h"
#include "kit/CWinThread.h"
#include "kit/Platform.h"
#include "kit/WindowPlacement.h"

#include <stdexcept>
#include <string>

namespace {

CDialog* topModalDialog = nullptr;

} // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_BN_CLICKED(IDOK, &CDialog::OnOK)
    ON_BN_CLICKED(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() { DestroyDialog(); }

CDialog* CDialog::TopModalDialog() { return topModalDialog; }

void CDialog::EndAllModal(int result) {
    for (CDialog* dialog = topModalDialog; dialog; dialog = dialog->m_previousTop)
        dialog->EndDialog(result);
}

int CDialog::DoModal() {
    if (!BeginModal())
        return -1;
    if (!m_ended) {
        platform::ModalLoop loop;
        m_loop = &loop;
        loop.Run(GetSafeHwnd());
        m_loop = nullptr;
    }
    return FinishModal();
}

// The window initialises (WM_INITDIALOG) as the lower layer makes it, so
// this dialog is the top one from before it exists.
bool CDialog::BeginModal() {
    m_owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (m_owner == this || (m_owner && !m_owner->GetSafeHwnd()))
        m_owner = nullptr;
    m_ended = false;
    m_result = IDCANCEL;
    m_previousTop = topModalDialog;
    topModalDialog = this;
    if (!platform::CreateDialogWindow(m_templateId, this, OwnerWindow())) {
        topModalDialog = m_previousTop;
        Detach();
        m_owner = nullptr;
        return false;
    }
    if (m_owner)
        m_owner->EnableWindow(FALSE);
    if (!m_ended)
        platform::ShowDialogWindow(GetSafeHwnd());
    return true;
}

int CDialog::FinishModal() {
    topModalDialog = m_previousTop;
    // The owner comes back before this window goes, so that it is the one
    // activated next.
    if (m_owner)
        m_owner->EnableWindow(TRUE);
    DestroyDialog();
    if (m_owner)
        platform::ActivateWindow(m_owner->GetSafeHwnd());
    m_owner = nullptr;
    return m_result;
}

void CDialog::DestroyDialog() {
    const HWND window = GetSafeHwnd();
    if (!window)
        return;
    for (const auto& [control, wrapper] : m_wrappers)
        wrapper->Detach();
    m_wrappers.clear();
    m_madeWrappers.clear();
    Detach();
    platform::DestroyDialogWindow(window);
}

void CDialog::BindControl(int id, CWnd& wrapper) {
    const HWND control = platform::DialogItem(GetSafeHwnd(), id);
    if (!control)
        throw std::logic_error("no control with id " + std::to_string(id) + " in dialog " +
                               std::to_string(m_templateId));
    wrapper.Attach(control);
    m_wrappers[control] = &wrapper;
}

CWnd* CDialog::GetDlgItem(int id) const {
    const HWND control = platform::DialogItem(GetSafeHwnd(), id);
    if (!control)
        return nullptr;
    CWnd*& wrapper = m_wrappers[control];
    if (!wrapper) {
        m_madeWrappers.push_back(std::make_unique<CWnd>());
        wrapper = m_madeWrappers.back().get();
        wrapper->Attach(control);
    }
    return wrapper;
}

void CDialog::EndDialog(int result) {
    m_result = result;
    m_ended = true;
    if (m_loop)
        m_loop->Exit();
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Loading the controls and saving from them run the same exchange.
BOOL CDialog::UpdateData(BOOL /*saveAndValidate*/) {
    CDataExchange exchange(this);
    DoDataExchange(&exchange);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

// Initialising ends with the window centred, as the templates give no
// position of their own; the lower layer then focuses the first tab stop
// if OnInitDialog asks for it.
LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const BOOL focusFirstTabStop = OnInitDialog();
        CentreWindow(GetSafeHwnd(), OwnerWindow());
        return focusFirstTabStop;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// Closing a dialog cancels it.
LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE)
        return SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return CWnd::DefWindowProc(message, wParam, lParam);
}
