#pragma once

#include "kit/DeviceContext.h"

class CWnd;

// Painting on a window for the length of one WM_PAINT: begins painting when
// constructed and ends it when destroyed.
class CPaintDC : public DeviceContext {
public:
    explicit CPaintDC(CWnd* window);

    HDC GetSafeHdc() { return this; }
};
