// DialogWindow's place on the screen: centred, frame included, over its
// owner or on the screen.

#include "kit/qt/DialogWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

// What a window manager adds around the window, as far as it is known yet.
QMargins FrameMargins(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

} // namespace

// The frame comes from the window manager once the window shows. Until then
// the owner's frame, which it already has, stands in for this window's own;
// a window without an owner is centred again when its frame is known.
void DialogWindow::CentreOver(QWidget* owner) {
    m_centredOver = owner;
    const QMargins frame = owner ? FrameMargins(owner) : QMargins();
    m_awaitingFrame = frame.isNull();
    Place(owner, frame);
}

// Centred over the owner, or on the screen without one, frame included, and
// kept inside the screen's available area: where the window cannot fit
// whole, its top-left corner stays on the screen, so that the caption and
// the first controls can be reached.
void DialogWindow::Place(QWidget* owner, QMargins frame) {
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QRect area = owner ? owner->frameGeometry() : available;
    if (!area.isValid())
        return;
    const QSize outer = size().grownBy(frame);
    QPoint topLeft = area.center() - QRect(QPoint(), outer).center();
    if (available.isValid()) {
        topLeft.setX(std::max(std::min(topLeft.x(), available.right() + 1 - outer.width()),
                              available.left()));
        topLeft.setY(std::max(std::min(topLeft.y(), available.bottom() + 1 - outer.height()),
                              available.top()));
    }
    // A window's position is its frame's.
    move(topLeft);
    m_placedAt = topLeft;
}

// Once a window manager has framed the window, it is centred again with its
// real frame, unless somebody has moved it in the meantime.
void DialogWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!m_awaitingFrame || !isVisible())
        return;
    const QMargins frame = FrameMargins(this);
    if (frame.isNull())
        return;
    m_awaitingFrame = false;
    if (pos() == m_placedAt)
        Place(m_centredOver, frame);
}
