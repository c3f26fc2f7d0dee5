#pragma once

#include "kit/SystemMetrics.h"
#include "kit/Win32.h"

class CPaintDC;

// Icon resources (and, through SystemMetrics.h, the desktop's icon sizes).

// The icon resource with that number, or nullptr. The handle is shared: the
// kit keeps the icon for the life of the process.
HICON LoadIcon(UINT id);
