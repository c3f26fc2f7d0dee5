#include "kit/CPaintDC.h"

#include "kit/CIcon.h"
#include "kit/CWnd.h"
#include "kit/Icons.h"

#include <QPainter>
#include <QWidget>

CPaintDC::CPaintDC(CWnd* window)
    : m_window(window), m_painter(std::make_unique<QPainter>(window->GetSafeWidget())) {}

CPaintDC::~CPaintDC() = default;

BOOL CPaintDC::DrawIcon(int x, int y, HICON icon) {
    if (!icon)
        return FALSE;
    const int width = GetSystemMetrics(SM_CXICON);
    const int height = GetSystemMetrics(SM_CYICON);
    const QPixmap pixmap = icon->Pixmap(width, m_painter->device()->devicePixelRatioF());
    m_painter->drawPixmap(QRect(x, y, width, height), pixmap);
    return TRUE;
}

void CPaintDC::FillBackground() {
    QWidget* widget = m_window->GetSafeWidget();
    m_painter->fillRect(widget->rect(), widget->palette().window());
}
