#pragma once

#include "kit/CaptionButtons.h"
#include "kit/DialogKeys.h"
#include "kit/PlatformTypes.h"
#include "kit/WindowMenu.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QPushButton;
class WindowProcedure;
struct DialogTemplate;

// The Qt window of a running dialog, and the one place where Qt's events
// become the messages the dialog's procedure gets:
//   a push button's click, Escape (IDCANCEL)   WM_COMMAND with BN_CLICKED
//   F1                                          WM_COMMAND with ID_HELP
//   the close box, Alt+F4                       WM_SYSCOMMAND with SC_CLOSE
//   a choice from the system menu               WM_SYSCOMMAND with its command
//   painting                                    WM_PAINT
// It also performs the dialog manager's keyboard work, as the kit's rules
// (kit/DialogKeys.h, kit/TabOrder.h) decide it: Tab and Shift+Tab over the
// tab stops in template order, Enter pressing the default (or focused) push
// button as a click does, Shift+F10 and Alt+Space for the menus.
// Its parts: DialogWindowTemplate.cpp makes the window and controls from a
// template, DialogWindowPlacement.cpp moves it where the kit places it, DialogWindowKeys.cpp has
// the keyboard, and DialogWindow.cpp the rest and the delivery of messages.
class DialogWindow : public QWidget {
    Q_OBJECT

public:
    struct Control {
        QWidget* widget;
        int id;
        bool tabStop;
        bool defaultButton;
    };

    // The window's flags give it the caption boxes of `style`.
    // `menuAbilities`: what the window manager does for the system menu's
    // entries (a window of fixed size offers no Size).
    DialogWindow(WindowProcedure* procedure, QWidget* owner, DWORD style,
                 const WindowMenu::Abilities& menuAbilities);
    // The window of a dialog template with its controls, in template order,
    // each button's click sent as its command.
    static DialogWindow* FromTemplate(const DialogTemplate& dialogTemplate,
                                      WindowProcedure* procedure, QWidget* owner);
    ~DialogWindow() override;

    // Every message the window makes goes to the dialog's procedure here.
    LRESULT Deliver(UINT message, WPARAM wParam, LPARAM lParam);
    // The window's system menu, or nullptr for a window without WS_SYSMENU.
    WindowMenu* Menu() const { return m_menu.get(); }

    void AddControl(const Control& control);
    QWidget* FindControl(int id) const;
    // The id of one of the window's controls, or 0 for any other widget.
    int ControlId(const QWidget* widget) const;
    void FocusFirstTabStop();
    // Moves the window so that its frame's top-left corner is there, as the
    // kit placed it; the real frame, once known, keeps the same centre.
    void MoveFrame(QPoint topLeft);
    // A window whose dialog runs another dialog it owns takes no input,
    // though it still paints as usual (its controls are not greyed).
    void SetInputBlocked(bool blocked) { m_inputBlocked = blocked; }
    bool IsInputBlocked() const { return m_inputBlocked; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Mouse, keyboard and input-method events, which a blocked window drops.
    static bool IsInput(const QEvent* event);
    // Asks the kit's rule what a key does with `focus` holding the focus,
    // and performs it; true when the key stops here.
    bool HandleDialogKey(QKeyEvent* event, QWidget* focus);
    void Perform(DialogAction action, QWidget* focus);
    // A context-menu request on `target` (a control, or the window): true
    // when it opened the system menu, false for a control's own menu.
    bool HandleContextMenu(QWidget* target, QPoint globalPosition);
    FocusKind KindOf(const QWidget* widget) const;
    void MoveFocus(bool forward);
    void FocusTabStop(QWidget* control, Qt::FocusReason reason);
    void SendCommand(int id);
    // Presses a push button as a click does, so that the command comes by
    // the same path and a disabled button does nothing.
    void PressDefaultButton();
    void ShowFocusedButtonAsDefault(QWidget* focused);
    // Pops up the system menu at a global position, or under the caption.
    void ShowSystemMenu(QPoint globalPosition);
    void ShowSystemMenu();

    WindowProcedure* m_procedure;
    std::unique_ptr<WindowMenu> m_menu;
    CaptionButtons m_captionButtons;
    std::vector<Control> m_controls;
    QMetaObject::Connection m_focusConnection;
    bool m_inputBlocked = false;
    // The frame MoveFrame placed, and whether the window waits for the
    // window manager's frame to take its place.
    QRect m_placedFrame;
    bool m_awaitingFrame = false;
};
