// The web layer's icons: icon resources are images beside the page, drawn
// by the page itself wherever a window shows its icon.

#include "kit/Platform.h"
#include "kit/ResourceLookup.h"
#include "kit/web/WebIcon.h"

#include <map>
#include <string>

CString& WebIcon::ApplicationIcon() {
    static CString icon;
    return icon;
}

HICON platform::LoadIconResource(UINT id) {
    static std::map<UINT, WebIcon> loaded;
    auto found = loaded.find(id);
    if (found == loaded.end()) {
        const IconResource* resource = FindIconResource(static_cast<int>(id));
        if (!resource || !resource->name)
            return nullptr;
        // The page's icons are PNG images beside it, made at build time
        // from the icon's artwork.
        const std::string path = std::string(resource->name) + ".png";
        found =
            loaded.emplace(id, WebIcon{CString(std::u16string(path.begin(), path.end()))}).first;
    }
    return reinterpret_cast<HICON>(const_cast<WebIcon*>(&found->second));
}

// The standard icon sizes in CSS pixels; the browser scales the image for
// the screen.
int platform::SystemMetric(int index) {
    switch (index) {
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    default:
        return 0;
    }
}

// The page paints each window itself, the minimised one as its button with
// the icon: a WM_PAINT has nothing left to draw.
HDC platform::BeginPainting(HWND window) { return reinterpret_cast<HDC>(window); }

void platform::EndPainting(HWND /*window*/, HDC /*context*/) {}

bool platform::PaintIcon(HDC context, int /*x*/, int /*y*/, HICON icon) { return context && icon; }
