#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `act` once the event loop is idle again: the way to reach a modal
// window that a handler runs with its own nested loop (the About box, a
// message box) from the test that made the handler run.
inline void WhenModalRuns(std::function<void()> act) { QTimer::singleShot(0, std::move(act)); }

// The visible message box, if any.
inline QMessageBox* VisibleMessageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

struct SeenMessageBox {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Closes the next message box once it runs, remembering what it showed.
inline void AcceptMessageBoxWhenShown(SeenMessageBox& seen) {
    WhenModalRuns([&seen] {
        if (QMessageBox* box = VisibleMessageBox()) {
            seen = {true, box->windowTitle(), box->text(), box->icon()};
            box->accept();
        }
    });
}
