#pragma once

#include "kit/PlatformTypes.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

// A top-level window's frame as the Qt layer reports it to the kit. The
// window manager's frame is known only once a window is mapped; until then
// its owner's frame margins stand in for its own.

inline RECT ToRect(const QRect& rect) {
    RECT result;
    result.left = rect.left();
    result.top = rect.top();
    result.right = rect.left() + rect.width();
    result.bottom = rect.top() + rect.height();
    return result;
}

inline QRect ToQRect(const RECT& rect) {
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// What the window manager adds around the window, or nothing while unknown.
inline QMargins KnownFrameMargins(const QWidget* window) {
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle ? handle->frameMargins() : QMargins();
}

// The window's own frame margins, or else its owner's.
inline QMargins ExpectedFrameMargins(const QWidget* window) {
    QMargins margins = KnownFrameMargins(window);
    if (margins.isNull() && window->parentWidget())
        margins = KnownFrameMargins(window->parentWidget()->window());
    return margins;
}

// The window's frame: where it is, or where moving it put it, with the
// frame margins it has or is expected to get.
inline QRect FrameOf(const QWidget* window) {
    return QRect(window->pos(), window->size().grownBy(ExpectedFrameMargins(window)));
}

// The available area of the window's screen (an owned window that is not
// shown yet is on its owner's), or of the primary screen.
inline QRect WorkAreaOf(const QWidget* window) {
    const QWidget* onScreen = window;
    if (!window->isVisible() && window->parentWidget())
        onScreen = window->parentWidget()->window();
    const QScreen* screen = onScreen ? onScreen->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
