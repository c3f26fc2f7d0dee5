#pragma once

#include "kit/PlatformTypes.h"

#include <span>

// Where an activation ends while modal dialogs run. `modalChain` holds the
// windows from the one that runs the first modal dialog to the topmost modal
// box, each owning the next. A window of the chain below the top is disabled
// for as long as the boxes above it run: activating it, by a click on it or
// from a taskbar, activates the topmost box instead, so that the keyboard
// stays with the box that takes it. Any other window, and the top itself,
// keeps the activation.
//
// Example: with the About box open over the main dialog, the chain is
// {main dialog, About box}; activating the main dialog activates the About
// box. With a message box opened from the About box, {main, About, message
// box}: activating either of the first two activates the message box.
HWND ActivationTarget(HWND activated, std::span<const HWND> modalChain);
