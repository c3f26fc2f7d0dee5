#pragma once

#include "kit/Win32.h"

// The desktop's metrics: SM_CXICON and SM_CYICON, the standard large icon
// size in pixels; SM_CXSMICON and SM_CYSMICON, the small one.
int GetSystemMetrics(int index);
