// The Qt layer's icons: icon resources, the desktop's icon sizes, and
// painting them on a window.

#include "kit/Platform.h"
#include "kit/ResourceLookup.h"
#include "kit/qt/DeviceContext.h"
#include "kit/qt/Handles.h"
#include "kit/qt/LoadedIcon.h"

#include <QApplication>
#include <QFile>
#include <QStyle>

#include <map>
#include <memory>

// Hands out icons, icon sizes and painting contexts as opaque handles. An icon is read from the
// embedded resources on first request and kept in a static map, so later calls for that id return
// the same handle, which callers must not delete. A failed load returns null and is not
// remembered, so the next call tries again. A painting context, by contrast, is allocated by
// BeginPainting and freed by EndPainting, so the two must be paired.
HICON platform::LoadIconResource(UINT id) {
    static std::map<UINT, std::unique_ptr<LoadedIcon>> loaded;
    auto found = loaded.find(id);
    if (found == loaded.end()) {
        const IconResource* resource = FindIconResource(static_cast<int>(id));
        if (!resource)
            return nullptr;
        // The build embeds each icon file in the program's Qt resources.
        QFile file(QStringLiteral(":/res/%1.ico").arg(QString::fromUtf8(resource->name)));
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        IconFile icon(file.readAll());
        if (icon.Entries().empty())
            return nullptr;
        found = loaded.emplace(id, std::make_unique<LoadedIcon>(std::move(icon))).first;
    }
    return HandleOf(found->second.get());
}

int platform::SystemMetric(int index) {
    switch (index) {
    case SM_CXICON:
    case SM_CYICON:
        // One metric answers for both width and height, as the style's icons are square.
        return QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
    case SM_CXSMICON:
    case SM_CYSMICON:
        return QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    default:
        return 0;
    }
}

HDC platform::BeginPainting(HWND window) { return HandleOf(new DeviceContext(WidgetOf(window))); }

void platform::EndPainting(HWND /*window*/, HDC context) { delete ContextOf(context); }

bool platform::PaintIcon(HDC context, int x, int y, HICON icon) {
    // Null is tested first because the handle is dereferenced for drawing.
    return icon && ContextOf(context)->DrawIcon(x, y, *IconOf(icon));
}
