#pragma once

#include "kit/CaptionButtons.h"

#include <cstdint>

// What the web layer asks of the page: the functions of its JavaScript part
// (the dom-*.js libraries). Windows and controls are known there by the
// number of their WebWindow; texts go as UTF-16 code units with their length.
//
// The numbers both sides use are named here or in kit/PlatformTypes.h; the
// build writes them out for the JavaScript (tools/DomContractWriter.cpp), which
// writes none by hand.

namespace dom {

// What qdom_add_control makes.
enum ControlKind : int { kPushButton = 0, kEditBox = 1, kStaticText = 2, kStaticIcon = 3 };

// The flags of qdom_add_control, from the control's styles.
enum ControlFlag : int {
    kDefaultButton = 1, // BS_DEFPUSHBUTTON
    kDigitsOnly = 2,    // ES_NUMBER
    kRightAligned = 4,  // WS_EX_RIGHT
    kReadOnly = 8,      // ES_READONLY
    kBorder = 16,       // WS_BORDER
    kCentredText = 32,  // SS_CENTER
    kTabStop = 64,      // WS_TABSTOP
    kDisabled = 128,    // WS_DISABLED
    kHidden = 256,      // no WS_VISIBLE
};

// The boxes a window's caption shows beside its title, as the kit's rule
// gives them for the window's styles. The page has no maximise box: its
// windows cannot be maximised.
enum CaptionBox : int { kMinimiseBox = 1, kCloseBox = 2 };

inline int CaptionBoxesOf(DWORD style) {
    const CaptionButtons buttons = CaptionButtonsOf(style);
    return (buttons.minimise ? kMinimiseBox : 0) | (buttons.close ? kCloseBox : 0);
}

// The sign a message box shows beside its text.
enum MessageBoxSign : int { kNoSign = 0, kErrorSign = 1, kExclamationSign = 2 };

} // namespace dom

extern "C" {

// Waits, with the wasm stack unwound (Asyncify), until a listener posts a
// message.
void qdom_wait();
// The file name of the loader (the wasm module is inside it) and the folder
// of the page, as UTF-16 into `buffer` (at most `units`); the length
// written.
int qdom_module_name(char16_t* buffer, int units);
int qdom_page_folder(char16_t* buffer, int units);
// The width of the 52 letters "A" to "Z" and "a" to "z" in the dialog font,
// and the font's height, in pixels.
void qdom_font_metrics(int* alphabetWidth, int* height);

// `captionBoxes` is dom::CaptionBox bits.
void qdom_create_window(int number, const char16_t* caption, int captionLength, int captionBoxes,
                        int width, int height, int templateId);
// `kind` is a dom::ControlKind, `flags` dom::ControlFlag bits.
void qdom_add_control(int window, int number, int kind, int id, const char16_t* text,
                      int textLength, const char16_t* name, int nameLength, int flags, int x, int y,
                      int width, int height, const char16_t* icon, int iconLength, int iconSize);
void qdom_message_box(int number, const char16_t* text, int textLength, const char16_t* caption,
                      int captionLength, const char16_t* button, int buttonLength, int buttonNumber,
                      int captionBoxes, int sign);
void qdom_destroy(int number);
void qdom_show(int number);
// Moves the focus to control `control` of window `window` as the dialog
// manager does (an edit box's whole text selected), or, while the window is
// still hidden, when it shows.
void qdom_focus_control(int window, int control);
// Clicks push button `number` as the mouse does (a disabled one does
// nothing).
void qdom_click(int number);
// Opens window `window`'s system menu at (x, y) of the page, or without
// `atPoint` under the caption's icon.
void qdom_open_system_menu(int window, int atPoint, int x, int y);
// Wakes the waiting loop for a message posted from C++ inside a listener.
void qdom_wake();
void qdom_activate(int number);
// Window `number` is the active one: its caption shows it, the others'
// show them inactive.
void qdom_show_active(int number);

int qdom_text_length(int number);
int qdom_copy_text(int number, char16_t* buffer, int units);
void qdom_set_text(int number, const char16_t* text, int length);
void qdom_enable(int number, int enable);

// Rectangles as four ints: left, top, right, bottom, in CSS pixels of the
// page (the page is the screen).
// Scales the window down to the page's size if it is larger (a phone, a high
// zoom), never clipping it, and moves it back onto the page if it is off it;
// a minimised window stays as it is.
void qdom_fit_window(int number);
void qdom_window_frame(int number, int* rect);
void qdom_work_area(int* rect);
void qdom_move(int number, int x, int y);
void qdom_set_minimised(int number, int minimised, const char16_t* icon, int iconLength);
// The window's keyboard move (its menu's Move): the arrows move it, Enter
// keeps it there, Escape takes it back; the kit keeps it on the page.
void qdom_begin_keyboard_move(int number);
void qdom_set_icon(int number, const char16_t* icon, int length);

void qdom_menu_set(int number);
// `access`: where the entry's access key stands in its text (after its
// '&'), -1 for none (kit/MenuKeys.h).
void qdom_menu_add(int number, uint32_t flags, uint32_t id, const char16_t* text, int length,
                   int access);
// What an open system menu's keys make the page do (DialogWindowKeys.cpp):
// close the menu, focus the entry at a position in it, or choose one as a
// click does (a greyed one does nothing).
void qdom_menu_close();
void qdom_menu_focus(int position);
void qdom_menu_choose(int position);

// The program has ended: the page shows its icon and name, which start it
// again.
void qdom_end_program(const char16_t* name, int nameLength, const char16_t* icon, int iconLength);
}
