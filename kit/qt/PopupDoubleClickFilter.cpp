#include "kit/qt/PopupDoubleClickFilter.h"

#include <QEvent>
#include <QMenu>

void PopupDoubleClickFilter::Install(QMenu* menu) {
    menu->installEventFilter(new PopupDoubleClickFilter(menu));
}

// A double click that reaches the menu before any press or release of its
// own comes from the press that opened it.
bool PopupDoubleClickFilter::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        m_clickedSinceShown = false;
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        m_clickedSinceShown = true;
        return false;
    case QEvent::MouseButtonDblClick:
        return !m_clickedSinceShown;
    default:
        return false;
    }
}
