#include "kit/qt/LoadedIcon.h"

#include "kit/Platform.h"
#include "kit/qt/WindowIconEngine.h"

#include <cmath>
#include <vector>

namespace {

// Window managers draw window icons from 16 px (title bars) up to 64 px
// (window switchers).
constexpr int kLargestWindowManagerSize = 64;

} // namespace

QPixmap LoadedIcon::Pixmap(int size, qreal devicePixelRatio) const {
    const int pixels = int(std::lround(size * devicePixelRatio));
    QPixmap pixmap = QPixmap::fromImage(m_file.ImageFor(pixels));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon LoadedIcon::WindowIcon(qreal devicePixelRatio) const {
    // A window is given its big and its small icon in turn; both get this
    // same icon, made once per pixel ratio. It offers the window manager the
    // icon file's own images at window-manager sizes, which cost no scaling,
    // and the small and the large icon at the screen's pixel ratio. (At
    // scale 1 that leaves out 64 px: only the 256 px PNG image could make
    // it, and decoding that costs more at start-up than all the rest.)
    if (m_windowIcon.isNull() || m_windowIconRatio != devicePixelRatio) {
        std::vector<int> sizes;
        for (const IconFile::Entry& entry : m_file.Entries())
            if (entry.bitsPerPixel == 32 && entry.size <= kLargestWindowManagerSize)
                sizes.push_back(entry.size);
        for (int size : {platform::SystemMetric(SM_CXSMICON), platform::SystemMetric(SM_CXICON)})
            sizes.push_back(int(std::lround(size * devicePixelRatio)));
        m_windowIcon = QIcon(new WindowIconEngine(m_file, std::move(sizes), devicePixelRatio));
        m_windowIconRatio = devicePixelRatio;
    }
    return m_windowIcon;
}
