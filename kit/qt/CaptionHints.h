#pragma once

#include <QtCore/qnamespace.h>

class QWidget;
struct CaptionButtons;

// Tells the window system which of the caption's boxes and which frame a
// window has, as its styles say (CaptionButtons), so that no window manager
// and no title bar Qt draws itself shows a box the window lacks.
namespace CaptionHints {

// Qt's window flags for the boxes: set them before the window is created.
// Qt's own title bar (Wayland) follows them, and Qt's xcb platform turns
// them into the Motif hints.
Qt::WindowFlags FlagsFor(const CaptionButtons& buttons, bool owned);

// On X11, the Motif hints (_MOTIF_WM_HINTS) with exactly these functions
// and decorations: Qt's own always offer resizing and a resizing border,
// which a window without a sizing frame must not. Call it once the window
// exists and before it is mapped (from its first show event). Elsewhere it
// does nothing.
void Announce(QWidget* window, const CaptionButtons& buttons);

} // namespace CaptionHints
