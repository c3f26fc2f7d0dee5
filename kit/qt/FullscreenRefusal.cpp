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

// Held at any size but the window's own while it is fullscreen (the window
// manager may announce the state before it resizes the window, or after),
// and at the screen's size.
bool FullscreenRefusal::Refuses(QSize size) const {
    if (size == m_window->size())
        return false;
    if (m_window->windowHandle()->windowStates() & Qt::WindowFullScreen)
        return true;
    const QScreen* screen = m_window->screen();
    return screen && size == screen->geometry().size();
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

// The state and the size come back in either order; the window paints
// again once neither is refused.
void FullscreenRefusal::Reconsider(QSize size) {
    if (m_held && !Refuses(size))
        Release();
}

bool FullscreenRefusal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        if (event->type() != QEvent::WindowStateChange)
            return false;
        if (m_window->windowState() & Qt::WindowFullScreen)
            m_window->setWindowState(m_window->windowState() & ~Qt::WindowFullScreen);
        else
            Reconsider(m_window->windowHandle()->size());
        return false;
    }
    switch (event->type()) {
    case QEvent::Resize: {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        if (Refuses(size)) {
            if (!m_held)
                Hold();
            return true;
        }
        Reconsider(size);
        return false;
    }
    case QEvent::Expose: {
        // Qt's xcb platform may deliver the exposure of the window at its
        // new size before that size, so the exposed area tells it first. (Qt
        // deprecates the region for painting, which is not its use here.)
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const QRect exposed = static_cast<QExposeEvent*>(event)->region().boundingRect();
        QT_WARNING_POP
        if (!m_held && !QRect(QPoint(), m_window->size()).contains(exposed) &&
            Refuses(exposed.size()))
            Hold();
        return m_held;
    }
    default:
        return false;
    }
}
