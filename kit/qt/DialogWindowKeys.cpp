// DialogWindow's keyboard, the dialog manager's part: Qt's key events and
// context-menu requests in the terms of the kit's rules (kit/DialogKeys.h,
// kit/TabOrder.h), and what those rules answer, performed.

#include "kit/qt/DialogWindow.h"

#include "kit/TabOrder.h"
#include "kit/qt/MenuPopup.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace {

// Qt's key as a virtual-key code, 0 for one the dialog never takes. The
// Menu key is left out: Qt makes a context-menu request of it, which comes
// as such (eventFilter).
UINT VirtualKeyOf(int key) {
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_F1:
        return VK_F1;
    case Qt::Key_F4:
        return VK_F4;
    case Qt::Key_F10:
        return VK_F10;
    default:
        return 0;
    }
}

// Backtab is Shift+Tab, whether or not Qt reports the Shift key with it.
unsigned ModifiersOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers();
    unsigned modifiers = 0;
    if ((held & Qt::ShiftModifier) || event.key() == Qt::Key_Backtab)
        modifiers |= kShiftKey;
    if (held & Qt::ControlModifier)
        modifiers |= kCtrlKey;
    if (held & Qt::AltModifier)
        modifiers |= kAltKey;
    if (held & Qt::MetaModifier)
        modifiers |= kMetaKey;
    return modifiers;
}

} // namespace

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (m_inputBlocked && IsInput(event))
        return true;
    if (event->type() == QEvent::KeyPress &&
        HandleDialogKey(static_cast<QKeyEvent*>(event), static_cast<QWidget*>(watched)))
        return true;
    if (event->type() == QEvent::ContextMenu &&
        HandleContextMenu(static_cast<QWidget*>(watched),
                          static_cast<QContextMenuEvent*>(event)->globalPos()))
        return true;
    return QWidget::eventFilter(watched, event);
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    HandleContextMenu(this, event->globalPos());
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    if (!HandleDialogKey(event, focusWidget()))
        QWidget::keyPressEvent(event);
}

FocusKind DialogWindow::KindOf(const QWidget* widget) const {
    if (!widget || widget == this)
        return widget ? FocusKind::Other : FocusKind::Nothing;
    if (qobject_cast<const QLineEdit*>(widget))
        return FocusKind::EditBox;
    if (qobject_cast<const QPushButton*>(widget))
        return FocusKind::PushButton;
    return FocusKind::Other;
}

// Qt hands a key to the input method before any filter sees it, so a key
// that comes here is never part of a composition.
bool DialogWindow::HandleDialogKey(QKeyEvent* event, QWidget* focus) {
    const DialogKey answer =
        DialogKeyFor(VirtualKeyOf(event->key()), ModifiersOf(*event), KindOf(focus), false);
    Perform(answer.action, focus);
    // Qt opens an edit box's own menu only when asked (Perform did), so
    // the key has done its work.
    return answer.consumed || answer.action == DialogAction::EditMenu;
}

bool DialogWindow::HandleContextMenu(QWidget* target, QPoint globalPosition) {
    if (ContextMenuFor(KindOf(target)) != DialogAction::SystemMenu)
        return false;
    ShowSystemMenu(globalPosition);
    return true;
}

void DialogWindow::Perform(DialogAction action, QWidget* focus) {
    switch (action) {
    case DialogAction::None:
        break;
    case DialogAction::NextTabStop:
    case DialogAction::PreviousTabStop:
        MoveFocus(action == DialogAction::NextTabStop);
        break;
    case DialogAction::PressFocusedButton:
        if (auto* button = qobject_cast<QPushButton*>(focus))
            button->click();
        break;
    case DialogAction::PressDefaultButton:
        PressDefaultButton();
        break;
    case DialogAction::Cancel:
        SendCommand(IDCANCEL);
        break;
    case DialogAction::Help:
        Deliver(WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
        break;
    case DialogAction::Close:
        Deliver(WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case DialogAction::SystemMenu:
        ShowSystemMenu();
        break;
    case DialogAction::EditMenu: {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, focus->rect().center(),
                                  focus->mapToGlobal(focus->rect().center()));
        QApplication::sendEvent(focus, &request);
        break;
    }
    }
}

void DialogWindow::ShowSystemMenu() { ShowSystemMenu(mapToGlobal(QPoint(0, 0))); }

void DialogWindow::ShowSystemMenu(QPoint globalPosition) {
    if (m_menu)
        PopUpSystemMenu(*m_menu, this, globalPosition,
                        [this](UINT command) { Deliver(WM_SYSCOMMAND, command, 0); });
}

void DialogWindow::MoveFocus(bool forward) {
    std::vector<TabOrderControl> order;
    int focus = -1;
    for (const Control& control : m_controls) {
        if (control.widget == focusWidget())
            focus = static_cast<int>(order.size());
        order.push_back(
            {control.tabStop, control.widget->isEnabled(), control.widget->isVisibleTo(this)});
    }
    const int next = NextTabStop(order, focus, forward);
    if (next >= 0)
        FocusTabStop(m_controls[static_cast<size_t>(next)].widget,
                     forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// The template's default push button answers Enter; a dialog without one
// gets IDOK.
void DialogWindow::PressDefaultButton() {
    for (const Control& control : m_controls)
        if (auto* button = qobject_cast<QPushButton*>(control.widget);
            button && control.defaultButton) {
            button->click();
            return;
        }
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
