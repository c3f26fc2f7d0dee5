// DialogWindow's keyboard, the dialog manager's part: Tab and Shift+Tab,
// Enter and the default button, Escape, F1, Alt+F4, and the system menu from
// Alt+Space, Shift+F10 and the context-menu requests.

#include "kit/qt/DialogWindow.h"

#include "kit/qt/MenuPopup.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (m_inputBlocked && IsInput(event))
        return true;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift+F10 is the keyboard's context-menu request: the control's own
        // menu where it has one, the system menu otherwise.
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
    if (m_menu)
        PopUpSystemMenu(*m_menu, this, globalPosition,
                        [this](UINT command) { Deliver(WM_SYSCOMMAND, command, 0); });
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
        Deliver(WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    case Qt::Key_F1:
        if (modifiers != Qt::NoModifier)
            return false;
        Deliver(WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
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
