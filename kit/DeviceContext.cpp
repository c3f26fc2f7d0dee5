/*
 * Paints on a widget through one QPainter, opened at construction and ended with the object, so it
 * must be destroyed before the widget.
 */
#include "kit/DeviceContext.h"

#include "kit/CIcon.h"
#include "kit/SystemMetrics.h"

#include <QPainter>
#include <QWidget>

DeviceContext::DeviceContext(QWidget* window)
    : m_window(window), m_painter(std::make_unique<QPainter>(window)) {}

DeviceContext::~DeviceContext() = default;

BOOL DeviceContext::DrawIcon(int x, int y, HICON icon) {
    if (!icon)
        return FALSE;
    const int width = GetSystemMetrics(SM_CXICON);
    const int height = GetSystemMetrics(SM_CYICON);
    // The ratio gives a sharp pixmap on scaled screens; the target rectangle stays in logical
    // pixels.
    const QPixmap pixmap = icon->Pixmap(width, m_painter->device()->devicePixelRatioF());
    m_painter->drawPixmap(QRect(x, y, width, height), pixmap);
    return TRUE;
}

void DeviceContext::FillBackground() {
    m_painter->fillRect(m_window->rect(), m_window->palette().window());
}
