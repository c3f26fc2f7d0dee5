#include "kit/CDialog.h"

#include "kit/CDataExchange.h"
#include "kit/CMenu.h"
#include "kit/CWinThread.h"
#include "kit/DialogManager.h"
#include "kit/ModalLoop.h"
#include "kit/ResourceTable.h"

#include <stdexcept>
#include <string>

namespace {

CDialog* topModalDialog = nullptr;

} // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    MapCommand(IDOK, BN_CLICKED, &CDialog::OnOK),
    MapCommand(IDCANCEL, BN_CLICKED, &CDialog::OnCancel),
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
        ModalLoop loop;
        m_loop = &loop;
        loop.Run();
        m_loop = nullptr;
    }
    return FinishModal();
}

bool CDialog::BeginModal() {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(static_cast<int>(m_templateId));
    m_owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (m_owner == this || (m_owner && !m_owner->GetSafeHwnd()))
        m_owner = nullptr;
    if (!dialogTemplate)
        return false;
    CreateFromTemplate(*dialogTemplate);

    m_ended = false;
    m_result = IDCANCEL;
    m_previousTop = topModalDialog;
    topModalDialog = this;
    if (CallWindowProcReporting(WM_INITDIALOG, 0, 0))
        FocusFirstTabStop(GetSafeHwnd());
    CentreDialogWindow(GetSafeHwnd(), m_owner ? m_owner->GetSafeHwnd() : nullptr);
    if (m_owner)
        m_owner->EnableWindow(FALSE);
    if (!m_ended)
        ShowDialogWindow(GetSafeHwnd());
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
        ActivateWindow(m_owner->GetSafeHwnd());
    m_owner = nullptr;
    return m_result;
}

void CDialog::CreateFromTemplate(const DialogTemplate& dialogTemplate) {
    Attach(CreateDialogWindow(dialogTemplate, this, m_owner ? m_owner->GetSafeHwnd() : nullptr));
    if (dialogTemplate.style & WS_SYSMENU)
        SetSystemMenu(std::make_unique<CMenu>(CMenu::SystemMenuFor(dialogTemplate.style)));
}

void CDialog::DestroyDialog() {
    const HWND window = GetSafeHwnd();
    if (!window)
        return;
    for (const auto& [control, wrapper] : m_wrappers)
        wrapper->Detach();
    m_wrappers.clear();
    m_madeWrappers.clear();
    SetSystemMenu(nullptr);
    Detach();
    DestroyDialogWindow(window);
}

void CDialog::BindControl(int id, CWnd& wrapper) {
    const HWND control = DialogItem(GetSafeHwnd(), id);
    if (!control)
        throw std::logic_error("no control with id " + std::to_string(id) + " in dialog " +
                               std::to_string(m_templateId));
    wrapper.Attach(control);
    m_wrappers[control] = &wrapper;
}

CWnd* CDialog::GetDlgItem(int id) const {
    const HWND control = DialogItem(GetSafeHwnd(), id);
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

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    return CWnd::WindowProc(message, wParam, lParam);
}

// Closing a dialog cancels it.
LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE)
        return SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return CWnd::DefWindowProc(message, wParam, lParam);
}
