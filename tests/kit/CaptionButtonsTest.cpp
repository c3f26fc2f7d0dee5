#include "kit/CaptionButtons.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A window's caption and frame as letters: C caption, S system menu,
// N minimise, X maximise, Z close, F sizing frame.
std::string Letters(const CaptionButtons& buttons) {
    std::string letters;
    for (const auto& [shown, letter] : {std::pair{buttons.caption, 'C'},
                                        {buttons.systemMenu, 'S'},
                                        {buttons.minimise, 'N'},
                                        {buttons.maximise, 'X'},
                                        {buttons.close, 'Z'},
                                        {buttons.sizingFrame, 'F'}})
        if (shown)
            letters += letter;
    return letters;
}

struct CaptionCase {
    const char* name;
    DWORD style;
    const char* letters;
};

const CaptionCase kCaptions[] = {
    // The program's templates, and the kit's message boxes.
    {"main dialog (template 102)", 0x90CE0048, "CSNZF"},
    {"About box (template 100)", 0x80C800C8, "CSZ"},
    {"message box", MESSAGE_BOX_STYLE, "CSZ"},
    // Each box alone, beside a system menu.
    {"system menu only", WS_CAPTION | WS_SYSMENU, "CSZ"},
    {"minimise box", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, "CSNZ"},
    {"maximise box", WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX, "CSXZ"},
    {"every box", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME,
     "CSNXZF"},
    // Boxes only beside a system menu, and a system menu only on a caption.
    {"boxes without a system menu", WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, "C"},
    {"system menu without a caption", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, ""},
    {"half a caption (WS_BORDER)", WS_BORDER | WS_SYSMENU, ""},
    // A sizing frame needs no caption.
    {"sizing frame without a caption", WS_POPUP | WS_THICKFRAME, "F"},
    {"no styles", 0, ""},
};

TEST(CaptionButtons, FollowTheStyles) {
    for (const CaptionCase& c : kCaptions)
        EXPECT_EQ(Letters(CaptionButtonsOf(c.style)), c.letters) << c.name;
}

} // namespace
