#include "kit/qt/DialogWindow.h"

#include "kit/WindowMenu.h"
#include "kit/WindowProcedure.h"
#include "kit/qt/CaptionHints.h"
#include "kit/qt/DialogAccessible.h"
#include "kit/qt/FullscreenRefusal.h"
#include "kit/qt/ModalFocusRelay.h"
#include "kit/qt/TaskbarHint.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QShowEvent>

// The window manager learns the caption's boxes, and a window with an owner
// has no taskbar button or pager entry of its own. The hints go on before
// the window is mapped; a spontaneous show is the window manager's, of a
// window already mapped. No dialog is ever made fullscreen
// (FullscreenRefusal).
void DialogWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    CaptionHints::Announce(this, m_captionButtons);
    FullscreenRefusal::Install(this);
    if (parentWidget())
        KeepOffTaskbarAndPager(this);
}

DialogWindow::DialogWindow(WindowProcedure* procedure, QWidget* owner, DWORD style,
                           const WindowMenu::Abilities& menuAbilities)
    : QWidget(owner, CaptionHints::FlagsFor(CaptionButtonsOf(style), owner != nullptr)),
      m_procedure(procedure),
      m_menu(style & WS_SYSMENU ? std::make_unique<WindowMenu>(style, menuAbilities, nullptr)
                                : nullptr),
      m_captionButtons(CaptionButtonsOf(style)) {
    DialogAccessible::Install(staticMetaObject.className());
    ModalFocusRelay::Install();
    m_focusConnection =
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { ShowFocusedButtonAsDefault(now); });
}

// QWidget's destructor still moves the focus and deletes the controls; by
// then this part of the object is gone, so nothing may call back into it.
DialogWindow::~DialogWindow() {
    disconnect(m_focusConnection);
    for (const Control& control : m_controls)
        control.widget->removeEventFilter(this);
}

void DialogWindow::AddControl(const Control& control) {
    m_controls.push_back(control);
    control.widget->installEventFilter(this);
    if (!control.tabStop)
        control.widget->setFocusPolicy(Qt::NoFocus);
}

QWidget* DialogWindow::FindControl(int id) const {
    for (const Control& control : m_controls)
        if (control.id == id && id != -1)
            return control.widget;
    return nullptr;
}

int DialogWindow::ControlId(const QWidget* widget) const {
    for (const Control& control : m_controls)
        if (control.widget == widget)
            return control.id;
    return 0;
}

void DialogWindow::FocusFirstTabStop() {
    for (const Control& control : m_controls) {
        if (control.tabStop && control.widget->isEnabled()) {
            FocusTabStop(control.widget, Qt::TabFocusReason);
            return;
        }
    }
}

// As Windows' dialog manager does, an edit box that the dialog gives
// the focus to has its whole text selected. The selection comes after the
// focus has moved (EditControl leaves it to us), so that a screen reader
// hears of the new focus first and announces the box.
void DialogWindow::FocusTabStop(QWidget* control, Qt::FocusReason reason) {
    control->setFocus(reason);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
}

bool DialogWindow::IsInput(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

bool DialogWindow::event(QEvent* event) {
    if (m_inputBlocked && IsInput(event))
        return true;
    return QWidget::event(event);
}

// The system menu follows the window's state (Restore only for a minimised
// window). A window without a maximise box is never maximised, whoever
// asks: Qt's own title bar on Wayland offers the button whatever the
// window's flags. The request is undone at once, and the window manager
// puts the window back. (FullscreenRefusal undoes the fullscreen state
// likewise.)
void DialogWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (m_menu)
        m_menu->SetMinimised(isMinimized());
    if (!(windowFlags() & Qt::WindowMaximizeButtonHint) && (windowState() & Qt::WindowMaximized))
        setWindowState(windowState() & ~Qt::WindowMaximized);
}

void DialogWindow::SendCommand(int id) {
    Deliver(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
}

LRESULT DialogWindow::Deliver(UINT message, WPARAM wParam, LPARAM lParam) {
    return m_procedure->Deliver(message, wParam, lParam);
}

// The window manager's close request (close box, Alt+F4) is a system command.
void DialogWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    Deliver(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void DialogWindow::paintEvent(QPaintEvent*) { Deliver(WM_PAINT, 0, 0); }
