#pragma once

#include "kit/DialogUnits.h"

#include <QFont>
#include <QPoint>
#include <QSize>

struct DialogTemplate;

// The font of a dialog and its dialog units (kit/DialogUnits.h). "MS Shell
// Dlg" stands for the desktop's sans-serif UI font.
class DialogFont {
public:
    explicit DialogFont(const DialogTemplate& dialogTemplate);

    const QFont& Font() const { return m_font; }
    QSize ToPixelSize(int width, int height) const;
    QPoint ToPixelPoint(int x, int y) const;

private:
    QFont m_font;
    DialogUnits m_units;
};
