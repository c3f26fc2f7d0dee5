#pragma once

#include "kit/Win32.h"

#include <memory>

class CWnd;
class QPainter;

// Painting on a window for the length of one WM_PAINT: begins painting when
// constructed and ends it when destroyed.
class CPaintDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    HDC GetSafeHdc() { return this; }
    // Draws the icon at the standard large size with its top left at (x, y).
    BOOL DrawIcon(int x, int y, HICON icon);
    // Fills the whole window with its background colour.
    void FillBackground();

private:
    CWnd* m_window;
    std::unique_ptr<QPainter> m_painter;
};
