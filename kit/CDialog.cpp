#include "kit/CDialog.h"

#include "kit/CDataExchange.h"
#include "kit/CMenu.h"
#include "kit/CWinThread.h"
#include "kit/DialogWindow.h"
#include "kit/MessageBox.h"
#include "kit/ResourceTable.h"

#include <QEventLoop>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

CDialog* topModalDialog = nullptr;

// Handlers' exceptions are reported as each event is delivered. One that
// leaves the window system's own processing, outside any handler, ends up
// here: it is reported the same way and the loop runs on.
void RunLoopReporting(QEventLoop& loop) {
    for (;;) {
        try {
            loop.exec(QEventLoop::DialogExec);
            return;
        } catch (...) {
            AfxReportHandlerException();
        }
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    MapCommand(IDOK, BN_CLICKED, &CDialog::OnOK),
    MapCommand(IDCANCEL, BN_CLICKED, &CDialog::OnCancel),
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() { DestroyDialogWindow(); }

CDialog* CDialog::TopModalDialog() { return topModalDialog; }

void CDialog::EndAllModal(int result) {
    for (CDialog* dialog = topModalDialog; dialog; dialog = dialog->m_previousTop)
        dialog->EndDialog(result);
}

int CDialog::DoModal() {
    if (!BeginModal())
        return -1;
    if (!m_ended) {
        QEventLoop loop;
        m_loop = &loop;
        RunLoopReporting(loop);
        m_loop = nullptr;
    }
    return FinishModal();
}

bool CDialog::BeginModal() {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(static_cast<int>(m_templateId));
    m_owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (m_owner == this || (m_owner && !m_owner->GetSafeWidget()))
        m_owner = nullptr;
    if (!dialogTemplate || !CreateDialogWindow(*dialogTemplate, m_owner))
        return false;

    m_ended = false;
    m_result = IDCANCEL;
    m_previousTop = topModalDialog;
    topModalDialog = this;
    if (CallWindowProcReporting(WM_INITDIALOG, 0, 0))
        m_window->FocusFirstTabStop();
    m_window->CentreOver(m_owner ? m_owner->GetSafeWidget() : nullptr);
    if (m_owner)
        m_owner->EnableWindow(FALSE);
    if (!m_ended) {
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }
    return true;
}

int CDialog::FinishModal() {
    topModalDialog = m_previousTop;
    // The owner comes back before this window goes, so that it is the one
    // activated next.
    if (m_owner)
        m_owner->EnableWindow(TRUE);
    DestroyDialogWindow();
    if (m_owner && m_owner->GetSafeWidget())
        m_owner->GetSafeWidget()->activateWindow();
    m_owner = nullptr;
    return m_result;
}

bool CDialog::CreateDialogWindow(const DialogTemplate& dialogTemplate, CWnd* owner) {
    m_window = DialogWindow::FromTemplate(dialogTemplate, this, owner ? owner->GetSafeWidget() : nullptr);
    Attach(m_window);
    for (const DialogControl& control : dialogTemplate.controls) {
        if (control.id != -1 && !m_children.count(control.id)) {
            auto wrapper = std::make_unique<CWnd>();
            wrapper->Attach(m_window->FindControl(control.id));
            m_children.emplace(control.id, std::move(wrapper));
        }
    }
    if (dialogTemplate.style & WS_SYSMENU)
        SetSystemMenu(std::make_unique<CMenu>(CMenu::SystemMenuFor(dialogTemplate.style)));
    return true;
}

void CDialog::DestroyDialogWindow() {
    if (!m_window)
        return;
    for (CWnd* wrapper : m_boundWrappers)
        wrapper->Detach();
    m_boundWrappers.clear();
    m_children.clear();
    SetSystemMenu(nullptr);
    Detach();
    delete m_window;
    m_window = nullptr;
}

void CDialog::BindControl(int id, CWnd& wrapper) {
    QWidget* widget = m_window ? m_window->FindControl(id) : nullptr;
    if (!widget)
        throw std::logic_error("no control with id " + std::to_string(id) + " in dialog " +
                               std::to_string(m_templateId));
    if (wrapper.GetSafeWidget() == widget)
        return;
    wrapper.Attach(widget);
    m_boundWrappers.push_back(&wrapper);
}

CWnd* CDialog::FindChild(int id) const {
    const auto found = m_children.find(id);
    return found == m_children.end() ? nullptr : found->second.get();
}

void CDialog::EndDialog(int result) {
    m_result = result;
    m_ended = true;
    if (m_loop)
        m_loop->exit();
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
