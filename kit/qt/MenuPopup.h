#pragma once

#include "kit/PlatformTypes.h"

#include <functional>

class QPoint;
class QWidget;
class WindowMenu;

// Pops the system menu up at a global position over its window; choosing an
// entry calls `choose` with the entry's command. Restore is greyed unless the
// window is minimised, Size unless the window's size can change.
void PopUpSystemMenu(const WindowMenu& menu, QWidget* window, const QPoint& globalPosition,
                     const std::function<void(UINT)>& choose);
