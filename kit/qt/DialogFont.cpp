#include "kit/qt/DialogFont.h"

#include "kit/DialogTemplate.h"

#include <QApplication>
#include <QFontMetrics>

namespace {

// The application's font is the desktop's UI font; fontconfig falls back to
// a CJK font (WenQuanYi Micro Hei) for the Chinese texts by itself.
QFont FontOf(const DialogTemplate& dialogTemplate) {
    QFont font = QApplication::font();
    const QString family = QString::fromUtf16(dialogTemplate.fontName);
    if (!family.isEmpty() && family != QStringLiteral("MS Shell Dlg"))
        font.setFamily(family);
    font.setPointSize(dialogTemplate.fontPointSize > 0 ? dialogTemplate.fontPointSize : 9);
    font.setItalic(dialogTemplate.fontItalic);
    if (dialogTemplate.fontWeight >= 700)
        font.setWeight(QFont::Bold);
    return font;
}

DialogUnits UnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int alphabetWidth = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {DialogUnits::AverageWidthOf(alphabetWidth), metrics.height()};
}

} // namespace

DialogFont::DialogFont(const DialogTemplate& dialogTemplate)
    : m_font(FontOf(dialogTemplate)), m_units(UnitsOf(m_font)) {}

QSize DialogFont::ToPixelSize(int width, int height) const {
    return {m_units.X(width), m_units.Y(height)};
}

QPoint DialogFont::ToPixelPoint(int x, int y) const { return {m_units.X(x), m_units.Y(y)}; }
