#pragma once

#include "kit/Win32.h"

class CPaintDC;

// Icon resources and the icon metrics of the desktop.

// The icon resource with that number, or nullptr. The handle is shared: the
// kit keeps the icon for the life of the process.
HICON LoadIcon(UINT id);

// SM_CXICON and SM_CYICON: the standard large icon size in pixels.
int GetSystemMetrics(int index);
