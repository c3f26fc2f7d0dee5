#include "kit/DialogWindow.h"

#include "kit/DialogAccessible.h"
#include "kit/MenuPopup.h"
#include "kit/WindowProcedure.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

DialogWindow::DialogWindow(WindowProcedure* procedure, QWidget* owner)
    : QWidget(owner, owner ? Qt::Dialog : Qt::Window), m_procedure(procedure) {
    DialogAccessible::Install(staticMetaObject.className());
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this,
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

void DialogWindow::FocusFirstTabStop() {
    for (const Control& control : m_controls) {
        if (control.tabStop && control.widget->isEnabled()) {
            FocusTabStop(control.widget, Qt::TabFocusReason);
            return;
        }
    }
}

// As the platform's dialog manager does, an edit box that the dialog gives
// the focus to has its whole text selected. The selection comes after the
// focus has moved (EditControl leaves it to us), so that a screen reader
// hears of the new focus first and announces the box.
void DialogWindow::FocusTabStop(QWidget* control, Qt::FocusReason reason) {
    control->setFocus(reason);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
}

namespace {

bool IsInput(const QEvent* event) {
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

} // namespace

bool DialogWindow::event(QEvent* event) {
    if (m_inputBlocked && IsInput(event))
        return true;
    return QWidget::event(event);
}

// A window without a maximise box is never maximised, whoever asks: Qt's
// own title bar on Wayland offers the button whatever the window's flags.
void DialogWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMaximized() &&
        !(windowFlags() & Qt::WindowMaximizeButtonHint))
        setWindowState(windowState() & ~Qt::WindowMaximized);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (m_inputBlocked && IsInput(event))
        return true;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift+F10 is the keyboard's context-menu request: the control's own
        // menu where it has one, the window menu otherwise.
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            auto* control = static_cast<QWidget*>(watched);
            if (HasOwnContextMenu(control)) {
                QContextMenuEvent request(QContextMenuEvent::Keyboard, control->rect().center(),
                                          control->mapToGlobal(control->rect().center()));
                QApplication::sendEvent(control, &request);
            } else {
                ShowSystemMenu();
            }
            return true;
        }
        if (HandleDialogKey(key))
            return true;
    }
    if (event->type() == QEvent::ContextMenu && !HasOwnContextMenu(watched)) {
        ShowSystemMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool DialogWindow::HasOwnContextMenu(const QObject* control) const {
    return qobject_cast<const QLineEdit*>(control) != nullptr;
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    ShowSystemMenu(event->globalPos());
}

void DialogWindow::ShowSystemMenu() { ShowSystemMenu(mapToGlobal(QPoint(0, 0))); }

void DialogWindow::ShowSystemMenu(QPoint globalPosition) {
    if (CMenu* menu = m_procedure->GetSystemMenu(FALSE))
        TrackWindowMenu(*menu, this, globalPosition, [this](UINT command) {
            m_procedure->CallWindowProcReporting(WM_SYSCOMMAND, command, 0);
        });
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    if (!HandleDialogKey(event))
        QWidget::keyPressEvent(event);
}

// Tab, Enter and Escape belong to the dialog, whichever control has the focus.
bool DialogWindow::HandleDialogKey(QKeyEvent* event) {
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        MoveFocus(event->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        PressDefaultButton();
        return true;
    case Qt::Key_Escape:
        if (modifiers != Qt::NoModifier)
            return false;
        SendCommand(IDCANCEL);
        return true;
    case Qt::Key_Space:
        // Alt+Space reaches the program only where no window manager keeps it.
        if (modifiers != Qt::AltModifier)
            return false;
        ShowSystemMenu();
        return true;
    case Qt::Key_F4:
        // Where no window manager takes Alt+F4 for itself, it still closes.
        if (modifiers != Qt::AltModifier)
            return false;
        m_procedure->CallWindowProcReporting(WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    case Qt::Key_F1:
        if (modifiers != Qt::NoModifier)
            return false;
        m_procedure->CallWindowProcReporting(WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
        return true;
    default:
        return false;
    }
}

void DialogWindow::MoveFocus(bool forward) {
    std::vector<QWidget*> stops;
    for (const Control& control : m_controls)
        if (control.tabStop && control.widget->isEnabled() && control.widget->isVisibleTo(this))
            stops.push_back(control.widget);
    if (stops.empty())
        return;
    const auto current = std::find(stops.begin(), stops.end(), focusWidget());
    size_t next = 0;
    if (current == stops.end())
        next = forward ? 0 : stops.size() - 1;
    else if (forward)
        next = static_cast<size_t>(current - stops.begin() + 1) % stops.size();
    else
        next = static_cast<size_t>(current - stops.begin() + stops.size() - 1) % stops.size();
    FocusTabStop(stops[next], forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// A focused push button takes over as the default button; otherwise the
// template's default push button answers Enter, or nullptr without one.
QPushButton* DialogWindow::ButtonForEnter() const {
    QPushButton* fallback = nullptr;
    for (const Control& control : m_controls) {
        auto* button = qobject_cast<QPushButton*>(control.widget);
        if (!button)
            continue;
        if (button == focusWidget())
            return button;
        if (control.defaultButton)
            fallback = button;
    }
    return fallback;
}

// Enter presses the button the way a click does, so the command comes by
// the same path and a disabled button does nothing. A dialog without a
// default button gets IDOK.
void DialogWindow::PressDefaultButton() {
    if (QPushButton* button = ButtonForEnter())
        button->click();
    else
        SendCommand(IDOK);
}

void DialogWindow::ShowFocusedButtonAsDefault(QWidget* focused) {
    if (!focused || focused->window() != this)
        return;
    const bool onButton = qobject_cast<QPushButton*>(focused) != nullptr;
    for (const Control& control : m_controls)
        if (auto* button = qobject_cast<QPushButton*>(control.widget))
            button->setDefault(onButton ? button == focused : control.defaultButton);
}

void DialogWindow::SendCommand(int id) {
    m_procedure->CallWindowProcReporting(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
}

// The window manager's close request (close box, Alt+F4) is a system command.
void DialogWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    m_procedure->CallWindowProcReporting(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void DialogWindow::paintEvent(QPaintEvent*) {
    m_procedure->CallWindowProcReporting(WM_PAINT, 0, 0);
}
