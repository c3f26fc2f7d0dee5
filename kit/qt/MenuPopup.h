#pragma once

#include "kit/PlatformTypes.h"

#include <functional>

class QPoint;
class QWidget;
class WindowMenu;

// Pops the system menu up at a global position over its window; choosing an
// entry calls `choose` with the entry's command. An entry is greyed as the
// menu has it (WindowMenu, from the window's abilities and state).
void PopUpSystemMenu(const WindowMenu& menu, QWidget* window, const QPoint& globalPosition,
                     const std::function<void(UINT)>& choose);
