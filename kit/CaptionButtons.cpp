/*
 * Reads the style bits in dependency order: caption, then system menu, then the boxes.
 */
#include "kit/CaptionButtons.h"

CaptionButtons CaptionButtonsOf(DWORD style) {
    CaptionButtons buttons;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; a border alone is no caption.
    buttons.caption = (style & WS_CAPTION) == WS_CAPTION;
    buttons.systemMenu = buttons.caption && (style & WS_SYSMENU);
    buttons.close = buttons.systemMenu;
    buttons.minimise = buttons.systemMenu && (style & WS_MINIMIZEBOX);
    buttons.maximise = buttons.systemMenu && (style & WS_MAXIMIZEBOX);
    buttons.sizingFrame = style & WS_THICKFRAME;
    return buttons;
}
