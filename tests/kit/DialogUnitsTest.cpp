/*
 * Checks the conversion from dialog units to pixels with two tables: one for the average letter
 * width worked out from an alphabet's width, the other for scaling across by that width and down
 * by the font's height.
 */
#include "kit/DialogUnits.h"

#include <gtest/gtest.h>

namespace {

struct AverageCase {
    const char* name;
    int alphabetWidth;
    int averageWidth;
};

// The rows fit two whole-number divisions, by 26 and then, after adding one, by 2: 181 gives 6 and
// then 3, while 182 gives 7 and then 4.
const AverageCase kAverages[] = {
    {"no font", 0, 0},         {"5.96 a letter", 155, 3}, {"6 a letter, halved up", 156, 3},
    {"6.96 a letter", 181, 3}, {"7 a letter", 182, 4},    {"WenQuanYi Micro Hei at 12 px", 364, 7},
};

TEST(DialogUnits, AverageWidthFromTheAlphabet) {
    for (const AverageCase& c : kAverages)
        EXPECT_EQ(DialogUnits::AverageWidthOf(c.alphabetWidth), c.averageWidth) << c.name;
}

struct UnitCase {
    const char* name;
    int averageWidth;
    int height;
    int x;
    int y;
    int pixelsX;
    int pixelsY;
};

// Fonts whose cell is not 2:1, so that across and down cannot be mistaken.
const UnitCase kUnits[] = {
    {"the main dialog, 7 × 15", 7, 15, 263, 133, 460, 249},
    {"box 1000, 7 × 15", 7, 15, 70, 16, 123, 30},
    {"the About box, 6 × 13", 6, 13, 170, 62, 255, 101},
    {"zero", 7, 15, 0, 0, 0, 0},
    // Halves go away from zero.
    {"a half across", 7, 15, 2, 0, 4, 0},
    {"a half down", 7, 13, 0, 4, 0, 7},
    {"less than a half", 7, 15, 1, 1, 2, 2},
    {"a negative half", 7, 13, -2, -4, -4, -7},
    {"a negative quarter", 7, 15, -1, -1, -2, -2},
    // Large values neither wrap nor overflow.
    {"large", 100000, 100000, 65535, 65535, 1638375000, 819187500},
    {"beyond an int", 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, -0x7FFFFFFF, 0x7FFFFFFF, -0x7FFFFFFF - 1},
};

TEST(DialogUnits, AcrossByTheWidthDownByTheHeight) {
    for (const UnitCase& c : kUnits) {
        const DialogUnits units(c.averageWidth, c.height);
        EXPECT_EQ(units.X(c.x), c.pixelsX) << c.name;
        EXPECT_EQ(units.Y(c.y), c.pixelsY) << c.name;
    }
}

} // namespace
