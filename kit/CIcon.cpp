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
    QIcon icon;
    for (int size : {GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CXICON)})
        icon.addPixmap(Pixmap(size, devicePixelRatio));
    return icon;
}
