#pragma once

#include <QFont>
#include <QPoint>
#include <QSize>

struct DialogTemplate;

// The font of a dialog and its dialog units. "MS Shell Dlg" stands for the
// desktop's sans-serif UI font.
// A dialog unit is a quarter of the font's average character width across
// and an eighth of its height down.
class DialogFont {
public:
    explicit DialogFont(const DialogTemplate& dialogTemplate);

    const QFont& Font() const { return m_font; }
    QSize ToPixelSize(int width, int height) const;
    QPoint ToPixelPoint(int x, int y) const;

private:
    QFont m_font;
    int m_averageWidth;
    int m_height;
};
