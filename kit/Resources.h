#pragma once

#include "kit/CString.h"
#include "kit/PlatformTypes.h"

// The program's resources, looked up by number in its own executable.

// The string resource's text, or an empty text when no resource holds it.
CString LoadStringResource(UINT id);
// The icon resource at the standard large size, or nullptr. The handle is
// shared: it lives as long as the process.
HICON LoadIconResource(UINT id);
