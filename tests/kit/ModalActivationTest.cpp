#include "kit/ModalActivation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Windows by number; 0 is no window.
HWND Window(std::uintptr_t number) { return reinterpret_cast<HWND>(number); }

constexpr std::uintptr_t kMain = 1, kAbout = 2, kMessageBox = 3, kOther = 4, kNone = 0;

struct ActivationCase {
    const char* name;
    std::uintptr_t activated;
    std::vector<std::uintptr_t> chain;
    std::uintptr_t active;
};

const ActivationCase kActivations[] = {
    // No modal box runs: every window keeps its activation.
    {"main dialog, no modal box", kMain, {}, kMain},
    {"main dialog alone in the chain", kMain, {kMain}, kMain},
    // The About box over the main dialog.
    {"main dialog under the About box", kMain, {kMain, kAbout}, kAbout},
    {"the About box itself", kAbout, {kMain, kAbout}, kAbout},
    // A message box over the About box: the topmost box takes it.
    {"main dialog under two boxes", kMain, {kMain, kAbout, kMessageBox}, kMessageBox},
    {"About box under a message box", kAbout, {kMain, kAbout, kMessageBox}, kMessageBox},
    {"the message box itself", kMessageBox, {kMain, kAbout, kMessageBox}, kMessageBox},
    // Windows outside the chain, and no window at all.
    {"a window outside the chain", kOther, {kMain, kAbout}, kOther},
    {"no window", kNone, {kMain, kAbout}, kNone},
};

TEST(ModalActivation, TheTopmostBoxTakesTheChainsActivations) {
    for (const ActivationCase& c : kActivations) {
        std::vector<HWND> chain;
        for (std::uintptr_t number : c.chain)
            chain.push_back(Window(number));
        EXPECT_EQ(ActivationTarget(Window(c.activated), chain), Window(c.active)) << c.name;
    }
}

} // namespace
