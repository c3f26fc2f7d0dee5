/*
 * Keeps the window handle so that painting ends where it began.
 */
#include "kit/CPaintDC.h"

#include "kit/CWnd.h"
#include "kit/Platform.h"

// m_hWnd must stay declared before m_hDC, whose initialiser reads it.
CPaintDC::CPaintDC(CWnd* window)
    : m_hWnd(window->GetSafeHwnd()), m_hDC(platform::BeginPainting(m_hWnd)) {}

CPaintDC::~CPaintDC() { platform::EndPainting(m_hWnd, m_hDC); }

BOOL CPaintDC::DrawIcon(int x, int y, HICON icon) {
    return platform::PaintIcon(m_hDC, x, y, icon) ? TRUE : FALSE;
}
