#pragma once

#include "kit/PlatformTypes.h"

// What a window's caption and frame offer, from its styles, as the window
// system tells the window manager or draws them itself. A caption
// (WS_CAPTION) carries the system menu and the close box with WS_SYSMENU,
// and the minimise and maximise boxes only beside a system menu;
// WS_THICKFRAME gives a sizing frame, caption or not. Only the boxes a
// style asks for are shown: none that would do nothing.
struct CaptionButtons {
    bool caption = false;
    bool systemMenu = false;
    bool minimise = false;
    bool maximise = false;
    bool close = false;
    bool sizingFrame = false;

    friend bool operator==(const CaptionButtons&, const CaptionButtons&) = default;
};

CaptionButtons CaptionButtonsOf(DWORD style);

// The styles of the kit's message boxes: a caption with a system menu and
// a close box, no minimise or maximise box, no sizing frame.
inline constexpr DWORD MESSAGE_BOX_STYLE = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
