#pragma once

#include "kit/PlatformTypes.h"

class LoadedIcon;
class DeviceContext;
class QWidget;

// The handles the wrappers hold are the Qt layer's objects under opaque
// names: a window is its widget, an icon its LoadedIcon, a device context the
// painting on a window. A menu's handle is its WindowMenu's own.

inline QWidget* WidgetOf(HWND window) { return reinterpret_cast<QWidget*>(window); }
inline HWND HandleOf(QWidget* widget) { return reinterpret_cast<HWND>(widget); }

inline const LoadedIcon* IconOf(HICON icon) { return reinterpret_cast<const LoadedIcon*>(icon); }
inline HICON HandleOf(const LoadedIcon* icon) {
    return reinterpret_cast<HICON>(const_cast<LoadedIcon*>(icon));
}

inline DeviceContext* ContextOf(HDC context) { return reinterpret_cast<DeviceContext*>(context); }
inline HDC HandleOf(DeviceContext* context) { return reinterpret_cast<HDC>(context); }
