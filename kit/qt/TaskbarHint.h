#pragma once

class QWidget;

// Asks the window manager to give `window` neither a taskbar button nor a
// place in the pager, as a window owned by another has none of its own on
// the platform the kit stands in for: the owner's button stands for both.
// On X11 it adds _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER to
// the window's state before it is mapped; call it when the window is
// created and not yet shown (from its show event). Elsewhere (Wayland, the
// offscreen platform) it does nothing.
void KeepOffTaskbarAndPager(QWidget* window);
