#pragma once

#include "kit/Win32.h"

#include <functional>

class CMenu;
class QPoint;
class QWidget;

// Pops the window menu up at a global position over its window; choosing an
// entry calls `choose` with the entry's command. Restore is greyed unless the
// window is minimised, Size unless the window's size can change.
void TrackWindowMenu(const CMenu& menu, QWidget* window, const QPoint& globalPosition,
                     const std::function<void(UINT)>& choose);
