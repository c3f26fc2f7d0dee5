// The Qt layer's windows: their texts, state and size, and the default
// processing of each kind of window.

#include "kit/EditLimit.h"
#include "kit/Platform.h"
#include "kit/qt/DeviceContext.h"
#include "kit/qt/DialogWindow.h"
#include "kit/qt/EditControl.h"
#include "kit/qt/Handles.h"
#include "kit/qt/LoadedIcon.h"
#include "kit/qt/QtText.h"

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
    return widget->windowTitle();
}

} // namespace

CString platform::GetText(HWND window) {
    return window ? FromQString(WidgetText(WidgetOf(window))) : CString();
}

void platform::SetText(HWND handle, const CString& text) {
    QWidget* window = WidgetOf(handle);
    if (!window)
        return;
    const QString qtext = ToQString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(window)) {
        // A text the program sets is not limited, and it shows from its
        // first character, the caret before it, as Windows' edit box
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

namespace {

bool IsEnabled(const QWidget* window) {
    if (auto* dialogWindow = qobject_cast<const DialogWindow*>(window))
        return !dialogWindow->IsInputBlocked();
    return window && window->isEnabled();
}

} // namespace

bool platform::Enable(HWND handle, bool enable) {
    QWidget* window = WidgetOf(handle);
    const bool wasDisabled = !IsEnabled(window);
    if (auto* dialogWindow = qobject_cast<DialogWindow*>(window))
        dialogWindow->SetInputBlocked(!enable);
    else if (window)
        window->setEnabled(enable);
    return wasDisabled;
}

bool platform::IsMinimised(HWND window) { return window && WidgetOf(window)->isMinimized(); }

RECT platform::ClientArea(HWND handle) {
    RECT rect{};
    if (const QWidget* window = WidgetOf(handle)) {
        rect.right = window->width();
        rect.bottom = window->height();
    }
    return rect;
}

namespace {

// The window system's part of a system command: minimise, restore, moving
// or sizing through the window manager, and closing, which comes back to
// the dialog as WM_CLOSE.
void SystemCommand(QWidget* window, UINT command) {
    QWindow* handle = window->windowHandle();
    switch (command) {
    case SC_CLOSE:
        if (auto* dialogWindow = qobject_cast<DialogWindow*>(window))
            dialogWindow->Deliver(WM_CLOSE, 0, 0);
        break;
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
    default:
        break;
    }
}

} // namespace

LRESULT platform::DefaultProcessing(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    QWidget* window = WidgetOf(handle);
    switch (message) {
    case EM_LIMITTEXT:
        if (auto* edit = qobject_cast<EditControl*>(window))
            edit->SetLimit(EditLimitFromMessage(wParam));
        return 0;
    case WM_SETICON:
        // The window shows the icon at the small and large window sizes for
        // its screen's pixel ratio; the same handle serves both.
        if (lParam) {
            const QIcon icon =
                IconOf(reinterpret_cast<HICON>(lParam))->WindowIcon(window->devicePixelRatioF());
            if (icon.cacheKey() != window->windowIcon().cacheKey())
                window->setWindowIcon(icon);
        }
        return 0;
    case WM_ICONERASEBKGND:
        if (wParam)
            ContextOf(reinterpret_cast<HDC>(wParam))->FillBackground();
        return 1;
    case WM_SYSCOMMAND:
        SystemCommand(window, static_cast<UINT>(wParam) & 0xFFF0);
        return 0;
    default:
        return 0;
    }
}
