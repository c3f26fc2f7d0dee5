#pragma once

#include "kit/PlatformTypes.h"

class CWnd;

// Painting on a window for the length of one WM_PAINT: begins painting when
// constructed and ends it when destroyed.
class CPaintDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }
    // Draws the icon at the standard large size with its top left at (x, y).
    BOOL DrawIcon(int x, int y, HICON icon);

private:
    HWND m_hWnd;
    HDC m_hDC;
};
