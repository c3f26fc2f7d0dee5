#pragma once

#include <QObject>

class QMenu;

// Keeps a popup menu open against the double click that opened it. Two
// right-clicks at one place within the double-click time (the first one
// closing an earlier menu, say) reach a window as a press, which opens the
// menu, and then a double click, which Qt hands to the menu now open; a
// menu treats a double click like a press, and one outside it closes it.
// So the second right-click would open a menu and close it again at once,
// and an Escape meant for that menu would reach the dialog instead. The
// filter drops a double click that reaches the menu before any press or
// release of its own: the press that opened the menu made it.
class PopupDoubleClickFilter : public QObject {
    Q_OBJECT

public:
    // Filters `menu` for as long as it lives.
    static void Install(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    bool m_clickedSinceShown = false;
};
