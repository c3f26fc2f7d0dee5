#pragma once

#include "kit/CDialog.h"
#include "kit/qt/DialogWindow.h"
#include "kit/qt/Handles.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Drives a dialog that runs without a nested loop (BeginModal), as a user
// would: keys to the focused control, clicks on controls, texts read back.
class DialogDriver {
public:
    explicit DialogDriver(CDialog& dialog) : m_dialog(dialog) {}

    bool Begin() {
        if (!m_dialog.BeginModal())
            return false;
        Window()->activateWindow();
        return QTest::qWaitForWindowActive(Window());
    }
    int Finish() { return m_dialog.FinishModal(); }

    QWidget* Window() const { return WidgetOf(m_dialog.GetSafeHwnd()); }
    QWidget* Control(int id) const { return WidgetOf(m_dialog.GetDlgItem(id)->GetSafeHwnd()); }
    QLineEdit* Box(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }
    QString Text(int id) const { return Box(id)->text(); }
    int FocusedId() const {
        QWidget* focused = Window()->focusWidget();
        return static_cast<DialogWindow*>(Window())->ControlId(focused);
    }

    void Focus(int id) { Control(id)->setFocus(Qt::OtherFocusReason); }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = Window()->focusWidget() ? Window()->focusWidget() : Window();
        QTest::keyClick(target, key, modifiers);
    }
    void Type(int id, const QString& text) {
        Focus(id);
        QTest::keyClicks(Control(id), text);
    }
    void Click(int id) { QTest::mouseClick(Control(id), Qt::LeftButton); }

    // The system menu, as Alt+Space opens it.
    void OpenSystemMenu() { Press(Qt::Key_Space, Qt::AltModifier); }
    // The Menu key on control `id`: the request for its menu, as the keyboard makes it.
    void RequestMenu(int id) {
        const QPoint at(2, 2);
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, Control(id)->mapToGlobal(at));
        QApplication::sendEvent(Control(id), &request);
    }
    // A right-click at `at` on the window's background.
    void RightClickBackground(QPoint at = QPoint(3, 3)) {
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, Window()->mapToGlobal(at));
        QApplication::sendEvent(Window(), &request);
    }

private:
    CDialog& m_dialog;
};
