#include "kit/WindowMenu.h"
#include "tests/support/PinnedTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A menu's entries as commands, each followed by "~" when greyed.
std::vector<std::string> Entries(const WindowMenu& menu) {
    std::vector<std::string> entries;
    for (int position = 0; position < menu.Count(); ++position) {
        // At gives null outside 0 to Count() - 1, so the loop's bounds are what makes this
        // dereference valid.
        const WindowMenu::Item& item = *menu.At(position);
        // A separator's id is not shown: the one appended below with 99 still reads "-".
        std::string entry = item.flags & MF_SEPARATOR ? "-" : std::to_string(item.id);
        if (item.flags & MF_GRAYED)
            entry += "~";
        entries.push_back(entry);
    }
    return entries;
}

const std::string kRestore = std::to_string(SC_RESTORE);
const std::string kMove = std::to_string(SC_MOVE);
const std::string kSize = std::to_string(SC_SIZE);
const std::string kMinimise = std::to_string(SC_MINIMIZE);
const std::string kMaximise = std::to_string(SC_MAXIMIZE);
const std::string kClose = std::to_string(SC_CLOSE);

constexpr WindowMenu::Abilities kAll{};
// A window manager's window, as the Qt layer has it: it moves, sizes and
// maximises when asked, and Restore follows the window's state.
constexpr WindowMenu::Abilities kManaged{.followsState = true};
constexpr WindowMenu::Abilities kManagedFixedSize{.size = false, .followsState = true};
constexpr WindowMenu::Abilities kOnAPage{
    .move = true, .size = false, .maximise = false, .followsState = true};

struct MenuCase {
    const char* name;
    DWORD style;
    WindowMenu::Abilities abilities;
    bool minimised;
    std::vector<std::string> entries;
};

const MenuCase kMenus[] = {
    // What the styles allow, where the window system can do everything.
    {"fixed frame", WS_SYSMENU, kAll, false, {kMove, "-", kClose}},
    {"minimise box",
     WS_SYSMENU | WS_MINIMIZEBOX,
     kAll,
     false,
     {kRestore, kMove, kMinimise, kMaximise + "~", "-", kClose}},
    {"sizing frame",
     WS_SYSMENU | WS_THICKFRAME,
     kAll,
     false,
     {kRestore, kMove, kSize, "-", kClose}},
    {"every box",
     WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
     kAll,
     false,
     {kRestore, kMove, kSize, kMinimise, kMaximise, "-", kClose}},
    // Under a window manager: Restore only for a minimised window, Size
    // only for one whose size can change.
    {"managed, shown",
     WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
     kManaged,
     false,
     {kRestore + "~", kMove, kSize, kMinimise, kMaximise + "~", "-", kClose}},
    {"managed, minimised",
     WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
     kManaged,
     true,
     {kRestore, kMove, kSize, kMinimise + "~", kMaximise + "~", "-", kClose}},
    {"managed, of fixed size",
     WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
     kManagedFixedSize,
     false,
     {kRestore + "~", kMove, kSize + "~", kMinimise, kMaximise + "~", "-", kClose}},
    {"cannot be moved",
     WS_SYSMENU,
     WindowMenu::Abilities{.move = false},
     false,
     {kMove + "~", "-", kClose}},
    // On a page: the same entries, greyed where a page cannot act, and
    // Restore or Minimise as the window's state has it.
    {"page, shown",
     WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
     kOnAPage,
     false,
     {kRestore + "~", kMove, kSize + "~", kMinimise, kMaximise + "~", "-", kClose}},
    {"page, minimised",
     WS_SYSMENU | WS_MINIMIZEBOX,
     kOnAPage,
     true,
     {kRestore, kMove, kMinimise + "~", kMaximise + "~", "-", kClose}},
    {"page, no minimise box",
     WS_SYSMENU | WS_MAXIMIZEBOX,
     kOnAPage,
     false,
     {kRestore + "~", kMove, kMinimise + "~", kMaximise + "~", "-", kClose}},
};

TEST(WindowMenu, SystemEntriesFollowStylesAndAbilities) {
    for (const MenuCase& c : kMenus) {
        // The empty last argument means no callback, which the menu must accept while it builds
        // its entries and when its state changes.
        WindowMenu menu(c.style, c.abilities, {});
        menu.SetMinimised(c.minimised);
        EXPECT_EQ(Entries(menu), c.entries) << c.name;
    }
}

TEST(WindowMenu, AppendedEntriesFollowAndRevertRemovesThem) {
    int changes = 0;
    WindowMenu menu(WS_SYSMENU, kAll, [&changes](const WindowMenu&) { ++changes; });
    EXPECT_EQ(changes, 1); // the system entries
    menu.Append(MF_SEPARATOR, 99, CString());
    menu.Append(MF_STRING, 0x0010, CString(pinned::kAboutEntry));
    EXPECT_EQ(Entries(menu), (std::vector<std::string>{kMove, "-", kClose, "-", "16"}));
    EXPECT_TRUE(menu.At(4)->text == CString(pinned::kAboutEntry));
    EXPECT_EQ(menu.At(5), nullptr);
    EXPECT_EQ(menu.At(-1), nullptr);
    menu.Revert();
    EXPECT_EQ(Entries(menu), (std::vector<std::string>{kMove, "-", kClose}));
    EXPECT_EQ(changes, 4);
}

} // namespace
