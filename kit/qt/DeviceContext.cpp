/*
 * Paints on a widget through one QPainter that lives as long as the object. Qt allows this only
 * during the widget's paint event, so the object must be made and destroyed within it.
 */
#include "kit/qt/DeviceContext.h"

#include "kit/Platform.h"
#include "kit/qt/LoadedIcon.h"

#include <QPainter>
#include <QWidget>

DeviceContext::DeviceContext(QWidget* window)
    : m_window(window), m_painter(std::make_unique<QPainter>(window)) {}

DeviceContext::~DeviceContext() = default;

bool DeviceContext::DrawIcon(int x, int y, const LoadedIcon& icon) {
    const int width = platform::SystemMetric(SM_CXICON);
    const int height = platform::SystemMetric(SM_CYICON);
    // The pixel ratio is passed so that the pixmap can suit a scaled screen; the rectangle below
    // stays in logical pixels.
    const QPixmap pixmap = icon.Pixmap(width, m_painter->device()->devicePixelRatioF());
    m_painter->drawPixmap(QRect(x, y, width, height), pixmap);
    return true;
}

void DeviceContext::FillBackground() {
    m_painter->fillRect(m_window->rect(), m_window->palette().window());
}
