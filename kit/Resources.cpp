/*
 * Forwards each lookup unchanged to the platform layer, which does the finding.
 */
#include "kit/Resources.h"

#include "kit/Platform.h"

CString LoadStringResource(UINT id) { return platform::LoadStringResource(id); }

HICON LoadIconResource(UINT id) { return platform::LoadIconResource(id); }
