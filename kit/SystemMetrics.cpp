// GetSystemMetrics, declared in kit/PlatformTypes.h where the kit stands in
// for <windows.h> (not on Windows, where it is Windows' own): the lower layer
// knows the desktop's metrics.
#ifndef _WIN32

#include "kit/Platform.h"
#include "kit/PlatformTypes.h"

int GetSystemMetrics(int index) { return platform::SystemMetric(index); }

#endif
