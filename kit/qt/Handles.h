#pragma once

#include "kit/PlatformTypes.h"

class CIcon;
class DeviceContext;
class QWidget;
class SystemMenu;

// The handles the wrappers hold are the Qt layer's objects under opaque
// names: a window is its widget, an icon its CIcon, a device context the
// painting on a window, a menu a window's system menu.

inline QWidget* WidgetOf(HWND window) { return reinterpret_cast<QWidget*>(window); }
inline HWND HandleOf(QWidget* widget) { return reinterpret_cast<HWND>(widget); }

inline const CIcon* IconOf(HICON icon) { return reinterpret_cast<const CIcon*>(icon); }
inline HICON HandleOf(const CIcon* icon) {
    return reinterpret_cast<HICON>(const_cast<CIcon*>(icon));
}

inline DeviceContext* ContextOf(HDC context) { return reinterpret_cast<DeviceContext*>(context); }
inline HDC HandleOf(DeviceContext* context) { return reinterpret_cast<HDC>(context); }

inline SystemMenu* MenuOf(HMENU menu) { return reinterpret_cast<SystemMenu*>(menu); }
inline HMENU HandleOf(SystemMenu* menu) { return reinterpret_cast<HMENU>(menu); }
