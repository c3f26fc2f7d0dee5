#include "kit/TabOrder.h"

#include "res/DialogTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A template's controls as the tab order sees them, and their ids, in
// template order.
struct Dialog {
    std::vector<TabOrderControl> controls;
    std::vector<int> ids;
};

Dialog FromTemplate(const DialogTemplate& dialogTemplate) {
    Dialog dialog;
    for (const DialogControl& control : dialogTemplate.controls) {
        dialog.controls.push_back({bool(control.style & WS_TABSTOP), !(control.style & WS_DISABLED),
                                   bool(control.style & WS_VISIBLE)});
        dialog.ids.push_back(control.id);
    }
    return dialog;
}

// The position of the control with `id`; the title line is the main
// dialog's only control without one.
int PositionOf(const Dialog& dialog, int id) {
    for (size_t at = 0; at < dialog.ids.size(); ++at)
        if (dialog.ids[at] == id)
            return static_cast<int>(at);
    ADD_FAILURE() << "no control " << id;
    return -1;
}

constexpr int kTitleLine = -1;
constexpr int kNoFocus = -2; // stands for no focus in the table

struct TabCase {
    const char* name;
    int from; // a control id, or kNoFocus
    bool forward;
    int to;
};

// The main dialog, in template order: 1, 2, the title line, 1000, 1001,
// 1002, 1003, 1004, 1005.
const TabCase kMainDialog[] = {
    {"Tab from button 1", IDOK, true, IDCANCEL},
    {"Tab from button 2 skips the title line", IDCANCEL, true, 1000},
    {"Tab from box 1004", 1004, true, 1005},
    {"Tab from box 1005 wraps", 1005, true, IDOK},
    {"Shift+Tab from button 1 wraps", IDOK, false, 1005},
    {"Shift+Tab from box 1000 skips the title line", 1000, false, IDCANCEL},
    {"Shift+Tab from button 1003", 1003, false, 1002},
    // The title line is no tab stop, but a click may leave the focus on it:
    // the search starts from where it stands in template order.
    {"Tab from the title line", kTitleLine, true, 1000},
    {"Shift+Tab from the title line", kTitleLine, false, IDCANCEL},
    {"Tab without a focus", kNoFocus, true, IDOK},
    {"Shift+Tab without a focus", kNoFocus, false, 1005},
};

TEST(TabOrder, MainDialogFromEveryKindOfFocus) {
    const Dialog dialog = FromTemplate(kMainDialogTemplate);
    for (const TabCase& c : kMainDialog) {
        const int from = c.from == kNoFocus ? -1 : PositionOf(dialog, c.from);
        const int to = NextTabStop(dialog.controls, from, c.forward);
        ASSERT_GE(to, 0) << c.name;
        EXPECT_EQ(dialog.ids[static_cast<size_t>(to)], c.to) << c.name;
    }
}

// Tab visits every tab stop once, in template order, and comes back; so
// does Shift+Tab, the other way round.
TEST(TabOrder, MainDialogRoundTrip) {
    const Dialog dialog = FromTemplate(kMainDialogTemplate);
    const std::vector<int> expected{IDOK, IDCANCEL, 1000, 1001, 1002, 1003, 1004, 1005, IDOK};
    std::vector<int> forward;
    std::vector<int> backward;
    int at = PositionOf(dialog, IDOK);
    int back = at;
    forward.push_back(dialog.ids[static_cast<size_t>(at)]);
    backward.push_back(dialog.ids[static_cast<size_t>(back)]);
    for (size_t step = 1; step < expected.size(); ++step) {
        at = NextTabStop(dialog.controls, at, true);
        back = NextTabStop(dialog.controls, back, false);
        forward.push_back(dialog.ids[static_cast<size_t>(at)]);
        backward.push_back(dialog.ids[static_cast<size_t>(back)]);
    }
    EXPECT_EQ(forward, expected);
    EXPECT_EQ(backward, std::vector<int>(expected.rbegin(), expected.rend()));
}

// The About box: three statics before its one tab stop, the OK button.
TEST(TabOrder, AboutBoxKeepsTheFocusOnItsButton) {
    const Dialog dialog = FromTemplate(kAboutDialogTemplate);
    const int ok = PositionOf(dialog, IDOK);
    EXPECT_EQ(NextTabStop(dialog.controls, ok, true), ok);
    EXPECT_EQ(NextTabStop(dialog.controls, ok, false), ok);
    EXPECT_EQ(NextTabStop(dialog.controls, 0, false), ok) << "from the icon";
    EXPECT_EQ(NextTabStop(dialog.controls, -1, true), ok);
}

struct StateCase {
    const char* name;
    std::vector<TabOrderControl> controls;
    int from;
    bool forward;
    int to;
};

constexpr TabOrderControl kStop{true, true, true};
constexpr TabOrderControl kDisabled{true, false, true};
constexpr TabOrderControl kHidden{true, true, false};
constexpr TabOrderControl kNoStop{false, true, true};

const StateCase kStates[] = {
    {"a disabled stop is passed over", {kStop, kDisabled, kStop}, 0, true, 2},
    {"a hidden stop is passed over", {kStop, kHidden, kStop}, 2, false, 0},
    {"from a disabled control", {kStop, kDisabled, kStop}, 1, false, 0},
    {"one stop: it stays", {kNoStop, kStop, kNoStop}, 1, true, 1},
    {"no stop at all", {kNoStop, kDisabled, kHidden}, 0, true, -1},
    {"no control at all", {}, -1, true, -1},
    {"a focus past the end counts as none", {kStop, kStop}, 5, false, 1},
};

TEST(TabOrder, PassesOverWhatCannotTakeTheFocus) {
    for (const StateCase& c : kStates)
        EXPECT_EQ(NextTabStop(c.controls, c.from, c.forward), c.to) << c.name;
}

} // namespace
