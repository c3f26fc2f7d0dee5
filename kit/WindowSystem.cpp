/*
 * Carries out window operations on Qt widgets, choosing the way by the widget's class:
 * qobject_cast gives null for another class, and the next one is tried. A dialog's window keeps
 * its disabled state apart from QWidget's own, so EnableWindow and IsWindowEnabled must tell
 * dialogs apart in the same way. The text, state and size functions accept a null window;
 * DefaultSysCommand needs a real one.
 */
#include "kit/WindowSystem.h"

#include "kit/CIcon.h"
#include "kit/DeviceContext.h"
#include "kit/DialogWindow.h"
#include "kit/EditControl.h"
#include "kit/QtText.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWindow>

namespace {

QString WidgetText(const QWidget* widget) {
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    // Any other widget answers with its title, so `widget` must not be null.
    return widget->windowTitle();
}

} // namespace

CString WindowText(HWND window) { return window ? FromQString(WidgetText(window)) : CString(); }

void SetWindowText(HWND window, const CString& text) {
    if (!window)
        return;
    const QString qtext = ToQString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(window)) {
        // A text the program sets is not limited, and it shows from its
        // first character, the caret before it, as the platform's edit box
        // does; QLineEdit would leave the caret after it and show its end.
        edit->setText(qtext);
        edit->setCursorPosition(0);
    } else if (auto* button = qobject_cast<QAbstractButton*>(window)) {
        button->setText(qtext);
    } else if (auto* label = qobject_cast<QLabel*>(window)) {
        label->setText(qtext);
    } else {
        window->setWindowTitle(qtext);
    }
}

bool EnableWindow(HWND window, bool enable) {
    // Read before the change, as the old state is the result. A null window counts as disabled:
    // nothing changes and the result is true.
    const bool wasDisabled = !IsWindowEnabled(window);
    if (auto* dialogWindow = qobject_cast<DialogWindow*>(window))
        dialogWindow->SetInputBlocked(!enable);
    else if (window)
        window->setEnabled(enable);
    return wasDisabled;
}

bool IsWindowEnabled(HWND window) {
    if (auto* dialogWindow = qobject_cast<const DialogWindow*>(window))
        return !dialogWindow->IsInputBlocked();
    // Qt also reports a control as disabled while its parent is.
    return window && window->isEnabled();
}

bool IsIconic(HWND window) { return window && window->isMinimized(); }

RECT ClientRect(HWND window) {
    RECT rect{};
    if (window) {
        // Qt's width and height leave out the window frame, and the origin stays at (0, 0).
        rect.right = window->width();
        rect.bottom = window->height();
    }
    return rect;
}

LRESULT DefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case EM_LIMITTEXT:
        if (auto* edit = qobject_cast<EditControl*>(window))
            edit->SetLimit(wParam == 0 || wParam > EditControl::kNoLimit
                               ? EditControl::kNoLimit
                               : static_cast<int>(wParam));
        return 0;
    case WM_SETICON:
        // The window shows the icon at the small and large window sizes for
        // its screen's pixel ratio; the same handle serves both.
        if (lParam) {
            const QIcon icon = reinterpret_cast<HICON>(lParam)->WindowIcon(window->devicePixelRatioF());
            // Equal cache keys mean the same icon, and setting it again would only send another
            // change event.
            if (icon.cacheKey() != window->windowIcon().cacheKey())
                window->setWindowIcon(icon);
        }
        return 0;
    case WM_ICONERASEBKGND:
        if (wParam)
            reinterpret_cast<HDC>(wParam)->FillBackground();
        return 1;
    default:
        return 0;
    }
}

void DefaultSysCommand(HWND window, UINT command) {
    // Null until Qt has made a native window for the widget; moving and sizing are then skipped.
    QWindow* handle = window->windowHandle();
    switch (command) {
    case SC_MINIMIZE:
        window->showMinimized();
        break;
    case SC_RESTORE:
        window->showNormal();
        break;
    case SC_MOVE:
        if (handle)
            handle->startSystemMove();
        break;
    case SC_SIZE:
        if (handle)
            handle->startSystemResize(Qt::RightEdge | Qt::BottomEdge);
        break;
    // SC_MAXIMIZE ends here too and does nothing.
    default:
        break;
    }
}
