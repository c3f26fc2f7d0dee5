// DialogWindow's place on the screen. The kit decides where a dialog goes
// (WindowPlacement.h) from its frame, which the window manager adds only
// once the window is mapped; until then the owner's frame stands in for it.

#include "kit/WindowPlacement.h"
#include "kit/qt/DialogWindow.h"
#include "kit/qt/FrameGeometry.h"

#include <QMoveEvent>

void DialogWindow::MoveFrame(QPoint topLeft) {
    move(topLeft);
    m_placedFrame = FrameOf(this);
    m_awaitingFrame = KnownFrameMargins(this).isNull();
}

// Once a window manager has framed the window, its real frame takes the
// place of the one the kit placed (same centre, kept on the work area),
// unless somebody has moved the window in the meantime.
void DialogWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!m_awaitingFrame || !isVisible())
        return;
    if (KnownFrameMargins(this).isNull())
        return;
    m_awaitingFrame = false;
    if (pos() != m_placedFrame.topLeft())
        return;
    const RECT placed =
        CentredFrame(ToRect(frameGeometry()), ToRect(m_placedFrame), ToRect(WorkAreaOf(this)));
    move(placed.left, placed.top);
}
