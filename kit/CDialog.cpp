#include "kit/CDialog.h"

#include "kit/CDataExchange.h"
#include "kit/CIcon.h"
#include "kit/CMenu.h"
#include "kit/CWinThread.h"
#include "kit/DialogFont.h"
#include "kit/DialogWindow.h"
#include "kit/EditControl.h"
#include "kit/Icons.h"
#include "kit/MessageBox.h"
#include "kit/QtText.h"
#include "kit/ResourceTable.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

CDialog* topModalDialog = nullptr;

QWidget* CreateControl(const DialogControl& control, QWidget* parent) {
    const QString text = control.text ? QString::fromUtf16(control.text) : QString();
    switch (control.kind) {
    case ControlClass::Button: {
        auto* button = new QPushButton(text, parent);
        button->setAutoDefault(false);
        button->setDefault((control.style & 0xF) == BS_DEFPUSHBUTTON);
        return button;
    }
    case ControlClass::Edit: {
        auto* edit = new EditControl(control.style & ES_NUMBER, parent);
        edit->setFrame(control.style & WS_BORDER);
        edit->setReadOnly(control.style & ES_READONLY);
        edit->setAlignment((control.extendedStyle & WS_EX_RIGHT) ? Qt::AlignRight | Qt::AlignVCenter
                                                                : Qt::AlignLeft | Qt::AlignVCenter);
        return edit;
    }
    case ControlClass::Static: {
        auto* label = new QLabel(parent);
        if ((control.style & SS_TYPEMASK) == SS_ICON) {
            if (HICON icon = LoadIcon(static_cast<UINT>(control.iconId))) {
                const int size = GetSystemMetrics(SM_CXICON);
                label->setPixmap(icon->Pixmap(size, parent->devicePixelRatioF()));
            }
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        } else {
            label->setText(text);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(((control.style & SS_TYPEMASK) == SS_CENTER ? Qt::AlignHCenter
                                                                             : Qt::AlignLeft) |
                                Qt::AlignTop);
        }
        return label;
    }
    }
    return nullptr;
}

Qt::WindowFlags FlagsFor(DWORD style, bool owned) {
    Qt::WindowFlags flags = (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint;
    if (style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// A window without a resizing frame keeps its size. So does one without a
// maximise box where Qt draws the title bar itself (on Wayland): that title
// bar offers a maximise button whatever the window's flags.
bool KeepsItsSize(DWORD style) {
    if (!(style & WS_THICKFRAME))
        return true;
    return !(style & WS_MAXIMIZEBOX) &&
           QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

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
    CentreWindow(m_owner);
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
    m_window = new DialogWindow(this, owner ? owner->GetSafeWidget() : nullptr);
    m_window->setWindowFlags(FlagsFor(dialogTemplate.style, owner != nullptr));
    m_window->setWindowModality(Qt::ApplicationModal);
    m_window->setWindowTitle(QString::fromUtf16(dialogTemplate.caption));
    const DialogFont font(dialogTemplate);
    m_window->setFont(font.Font());
    const QSize clientSize = font.ToPixelSize(dialogTemplate.width, dialogTemplate.height);
    m_window->resize(clientSize);
    if (KeepsItsSize(dialogTemplate.style))
        m_window->setFixedSize(clientSize);
    Attach(m_window);

    for (const DialogControl& control : dialogTemplate.controls) {
        QWidget* widget = CreateControl(control, m_window);
        widget->setGeometry(QRect(font.ToPixelPoint(control.x, control.y),
                                  font.ToPixelSize(control.width, control.height)));
        widget->setProperty("controlId", control.id);
        if (control.accessibleName)
            widget->setAccessibleName(QString::fromUtf16(control.accessibleName));
        widget->setEnabled(!(control.style & WS_DISABLED));
        widget->setVisible(control.style & WS_VISIBLE);
        m_window->AddControl({widget, control.id, bool(control.style & WS_TABSTOP),
                              control.kind == ControlClass::Button &&
                                  (control.style & 0xF) == BS_DEFPUSHBUTTON});
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            const auto id = static_cast<WORD>(control.id);
            QObject::connect(button, &QPushButton::clicked, m_window, [this, id] {
                CallWindowProcReporting(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
            });
        }
        if (control.id != -1 && !m_children.count(control.id)) {
            auto wrapper = std::make_unique<CWnd>();
            wrapper->Attach(widget);
            m_children.emplace(control.id, std::move(wrapper));
        }
    }
    if (dialogTemplate.style & WS_SYSMENU)
        SetSystemMenu(std::make_unique<CMenu>(CMenu::SystemMenuFor(dialogTemplate.style)));
    return true;
}

// Centred over the owner, or on the screen without one, and kept inside the
// screen's available area: where the window cannot fit whole, its top-left
// corner stays on the screen, so that the caption and the first controls can
// be reached.
void CDialog::CentreWindow(CWnd* owner) {
    QWidget* ownerWidget = owner ? owner->GetSafeWidget() : nullptr;
    QScreen* screen = ownerWidget ? ownerWidget->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QRect area = ownerWidget ? ownerWidget->frameGeometry() : available;
    if (!area.isValid())
        return;
    QPoint topLeft = area.center() - m_window->rect().center();
    if (available.isValid()) {
        topLeft.setX(std::max(std::min(topLeft.x(), available.right() + 1 - m_window->width()),
                              available.left()));
        topLeft.setY(std::max(std::min(topLeft.y(), available.bottom() + 1 - m_window->height()),
                              available.top()));
    }
    m_window->move(topLeft);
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
