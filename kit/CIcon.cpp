#include "kit/CIcon.h"

#include "kit/Icons.h"

#include <cmath>

QPixmap CIcon::Pixmap(int size, qreal devicePixelRatio) const {
    const int pixels = int(std::lround(size * devicePixelRatio));
    QPixmap pixmap = QPixmap::fromImage(m_file.ImageFor(pixels));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon CIcon::WindowIcon(qreal devicePixelRatio) const {
    // A window is given its big and its small icon in turn; both get this
    // same icon, made once per pixel ratio.
    if (m_windowIcon.isNull() || m_windowIconRatio != devicePixelRatio) {
        m_windowIcon = QIcon();
        for (int size : {GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CXICON)})
            m_windowIcon.addPixmap(Pixmap(size, devicePixelRatio));
        m_windowIconRatio = devicePixelRatio;
    }
    return m_windowIcon;
}
