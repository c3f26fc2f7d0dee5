#include "kit/qt/DialogFont.h"

#include "kit/DialogTemplate.h"

#include <QApplication>
#include <QFontMetrics>

namespace {

int Scale(int units, int pixelsPerUnits, int divisor) {
    return (units * pixelsPerUnits + divisor / 2) / divisor; // rounded like MulDiv
}

} // namespace

DialogFont::DialogFont(const DialogTemplate& dialogTemplate) {
    // The application's font is the desktop's UI font; fontconfig falls back
    // to a CJK font (WenQuanYi Micro Hei) for the Chinese texts by itself.
    m_font = QApplication::font();
    const QString family = QString::fromUtf16(dialogTemplate.fontName);
    if (!family.isEmpty() && family != QStringLiteral("MS Shell Dlg"))
        m_font.setFamily(family);
    m_font.setPointSize(dialogTemplate.fontPointSize > 0 ? dialogTemplate.fontPointSize : 9);
    m_font.setItalic(dialogTemplate.fontItalic);
    if (dialogTemplate.fontWeight >= 700)
        m_font.setWeight(QFont::Bold);

    const QFontMetrics metrics(m_font);
    const int alphabetWidth = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_averageWidth = (alphabetWidth / 26 + 1) / 2;
    m_height = metrics.height();
}

QSize DialogFont::ToPixelSize(int width, int height) const {
    return {Scale(width, m_averageWidth, 4), Scale(height, m_height, 8)};
}

QPoint DialogFont::ToPixelPoint(int x, int y) const {
    return {Scale(x, m_averageWidth, 4), Scale(y, m_height, 8)};
}
