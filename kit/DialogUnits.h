#pragma once

// Dialog units to pixels, from the dialog font's average character width
// and height: x·cx/4 across and y·cy/8 down, rounded as Windows' MulDiv
// rounds, half away from zero. So a font 7 pixels wide and 15 high makes
// 263 × 133 units 460 × 249 pixels (460.25 and 249.375).
class DialogUnits {
public:
    // The average character width that Windows takes from a font: the width
    // of the 52 letters "A" to "Z" and "a" to "z" over 26, halved and rounded
    // half up. 155 pixels (5.96 a letter) make 3.
    static int AverageWidthOf(int alphabetWidth);

    DialogUnits(int averageWidth, int height) : m_averageWidth(averageWidth), m_height(height) {}

    int X(int units) const;
    int Y(int units) const;

private:
    int m_averageWidth;
    int m_height;
};
