#pragma once

#include "kit/PlatformTypes.h"

#include <span>

// A dialog template as data: what an extended dialog resource holds.
// Positions and sizes are in dialog units; the kit converts them to pixels
// from the dialog font's average character size.

enum class ControlClass { Button, Edit, Static };

struct DialogControl {
    int id; // -1 for a control without one
    ControlClass kind;
    const char16_t* text; // for an SS_ICON static, empty: `iconId` names the icon
    DWORD style;
    DWORD extendedStyle;
    int x, y, width, height;
    int iconId = 0;
    // What a screen reader calls a control that shows no text of its own
    // (an edit box); null where the control's own text names it.
    const char16_t* accessibleName = nullptr;
};

struct DialogTemplate {
    int id;
    WORD language;
    DWORD style;
    DWORD extendedStyle;
    int x, y, width, height;
    const char16_t* caption;
    const char16_t* fontName;
    int fontPointSize;
    int fontWeight;
    bool fontItalic;
    int fontCharset;
    std::span<const DialogControl> controls;
};
