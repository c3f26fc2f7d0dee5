#pragma once

#include <span>

// The dialog's tab order: its controls in template order, of which the
// enabled, visible ones with WS_TABSTOP are tab stops.
struct TabOrderControl {
    bool tabStop = false;
    bool enabled = true;
    bool visible = true;
};

// Where Tab (forward) or Shift+Tab moves the focus from control `focus` (an
// index into `controls`, or -1 for none): to the next or the previous tab
// stop after that control in template order, wrapping round, whether the
// control is a tab stop itself or not (the title line takes no focus by
// Tab, but a click may leave it there). Without a focus, forward goes to
// the first tab stop and backward to the last. Returns the index of the
// control to focus, or -1 when the dialog has no tab stop.
//
// Example: in the main dialog (1, 2, the title line, 1000, ..., 1005),
// Shift+Tab from the title line goes to button 2, Tab to box 1000.
int NextTabStop(std::span<const TabOrderControl> controls, int focus, bool forward);
