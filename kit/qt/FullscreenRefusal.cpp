#include "kit/qt/FullscreenRefusal.h"

#include <QExposeEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

void FullscreenRefusal::Install(QWidget* window) {
    if (!window || !window->windowHandle() ||
        window->findChild<FullscreenRefusal*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new FullscreenRefusal(window);
}

// Painting is held on X11 only: there the window manager sizes the window
// and puts it back. A Wayland compositor's size is a request, which Qt
// answers with the buffers it paints.
FullscreenRefusal::FullscreenRefusal(QWidget* window) : QObject(window), m_window(window) {
    window->installEventFilter(this);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        window->windowHandle()->installEventFilter(this);
}

// The window manager may announce the state before or after it resizes the
// window to the screen; either one is enough to hold.
bool FullscreenRefusal::Refuses(QSize size) const {
    if (m_window->windowHandle()->windowStates() & Qt::WindowFullScreen)
        return true;
    const QScreen* screen = m_window->screen();
    return screen && size == screen->geometry().size() && size != m_window->size();
}

// The window's widgets keep their size, and nothing is flushed to the X
// window while updates are off.
void FullscreenRefusal::Hold() {
    m_held = true;
    m_window->setUpdatesEnabled(false);
}

void FullscreenRefusal::Release() {
    m_held = false;
    m_window->setUpdatesEnabled(true);
    m_window->update();
}

bool FullscreenRefusal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        if (event->type() == QEvent::WindowStateChange &&
            (m_window->windowState() & Qt::WindowFullScreen))
            m_window->setWindowState(m_window->windowState() & ~Qt::WindowFullScreen);
        return false;
    }
    switch (event->type()) {
    case QEvent::Resize:
        if (Refuses(static_cast<QResizeEvent*>(event)->size())) {
            if (!m_held)
                Hold();
            return true;
        }
        if (m_held)
            Release();
        return false;
    case QEvent::Expose:
        // Qt's xcb platform may deliver the exposure of the larger window
        // before its new size.
        if (!QRect(QPoint(), m_window->size())
                 .contains(static_cast<QExposeEvent*>(event)->region().boundingRect()))
            Hold();
        return m_held;
    default:
        return false;
    }
}
