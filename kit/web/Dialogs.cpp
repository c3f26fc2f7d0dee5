// The web layer's dialogs: a dialog's window and controls made on the page
// from its template, the controls found by id, and where the window goes.

#include "kit/DialogTemplate.h"
#include "kit/DialogUnits.h"
#include "kit/Platform.h"
#include "kit/ResourceLookup.h"
#include "kit/WindowProcedure.h"
#include "kit/web/Dom.h"
#include "kit/web/WebIcon.h"
#include "kit/web/WebWindow.h"

namespace {

// Counts UTF-16 units up to the terminator, not characters. A null text counts as 0, so a control
// without a text or an accessible name goes to the page as an empty one.
int Length(const char16_t* text) {
    return text ? static_cast<int>(std::char_traits<char16_t>::length(text)) : 0;
}

// The flags of qdom_add_control (kit/web/Dom.h).
int ControlFlags(const DialogControl& control) {
    int flags = 0;
    // The low four bits of a button's style are one value, its type, not separate flags. They are
    // compared whole because BS_AUTOCHECKBOX (3) also has the bit of BS_DEFPUSHBUTTON (1).
    if (control.kind == ControlClass::Button && (control.style & 0xF) == BS_DEFPUSHBUTTON)
        flags |= dom::kDefaultButton;
    // The low 16 bits of a style mean something different for each class: ES_NUMBER is the same
    // bit as BS_MULTILINE. These tests are therefore made for edit boxes alone.
    if (control.kind == ControlClass::Edit) {
        if (control.style & ES_NUMBER)
            flags |= dom::kDigitsOnly;
        if (control.extendedStyle & WS_EX_RIGHT)
            flags |= dom::kRightAligned;
        if (control.style & ES_READONLY)
            flags |= dom::kReadOnly;
        if (control.style & WS_BORDER)
            flags |= dom::kBorder;
    }
    // The static type is a value too: SS_ICON (3) contains the bit of SS_CENTER (1).
    if (control.kind == ControlClass::Static && (control.style & SS_TYPEMASK) == SS_CENTER)
        flags |= dom::kCentredText;
    if (control.style & WS_TABSTOP)
        flags |= dom::kTabStop;
    if (control.style & WS_DISABLED)
        flags |= dom::kDisabled;
    // The one flag set by a missing style. A visible default button with a tab stop gives 1 + 64 =
    // 65; without WS_VISIBLE it gives 321.
    if (!(control.style & WS_VISIBLE))
        flags |= dom::kHidden;
    return flags;
}

// Makes the kit's record first, because its number is the name the page will know the control by.
void AddControl(WebWindow* dialog, const DialogControl& control, const DialogUnits& units) {
    WebWindow* made = WebWindow::Create(WebWindow::Kind::Control, dialog);
    made->controlId = control.id;
    made->controlClass = control.kind;
    // Kept whole because it is read again later: the key handling looks in it for the default
    // button, the edit boxes' input for ES_NUMBER.
    made->style = control.style;
    made->enabled = !(control.style & WS_DISABLED);
    dom::ControlKind kind = control.kind == ControlClass::Button ? dom::kPushButton
                            : control.kind == ControlClass::Edit ? dom::kEditBox
                                                                 : dom::kStaticText;
    // Stays empty for a control that is no icon, and for an icon whose resource isn't found; the
    // latter is still made, as a kStaticIcon without an image.
    CString icon;
    if (control.kind == ControlClass::Static && (control.style & SS_TYPEMASK) == SS_ICON) {
        kind = dom::kStaticIcon;
        if (const HICON loaded = platform::LoadIconResource(static_cast<UINT>(control.iconId)))
            icon = WebIcon::From(loaded)->url;
    }
    qdom_add_control(dialog->number, made->number, kind, control.id, control.text,
                     Length(control.text), control.accessibleName, Length(control.accessibleName),
                     ControlFlags(control), units.X(control.x), units.Y(control.y),
                     units.X(control.width), units.Y(control.height), icon.GetString(),
                     icon.GetLength(), platform::SystemMetric(SM_CXICON));
}

} // namespace

// Returns null for an unknown template before anything is made, so there is nothing to undo.
HWND platform::CreateDialogWindow(UINT templateId, WindowProcedure* procedure, HWND owner) {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(static_cast<int>(templateId));
    if (!dialogTemplate)
        return nullptr;
    int alphabetWidth = 0;
    int height = 0;
    // Template sizes are in dialog units, which depend on the font, so the page measures it before
    // any size is converted.
    qdom_font_metrics(&alphabetWidth, &height);
    const DialogUnits units(DialogUnits::AverageWidthOf(alphabetWidth), height);
    WebWindow* window = WebWindow::Create(WebWindow::Kind::Dialog, nullptr);
    window->procedure = procedure;
    window->style = dialogTemplate->style;
    window->clientWidth = units.X(dialogTemplate->width);
    window->clientHeight = units.Y(dialogTemplate->height);
    const WebWindow* ownerWindow = WebWindow::From(owner);
    // The owner is kept by number, 0 for none; the modal chain in PageActivation.cpp follows these
    // numbers.
    window->owner = ownerWindow ? ownerWindow->number : 0;
    // Comes before the controls, since each qdom_add_control names this window by its number.
    qdom_create_window(window->number, dialogTemplate->caption, Length(dialogTemplate->caption),
                       dom::CaptionBoxesOf(dialogTemplate->style), window->clientWidth,
                       window->clientHeight, dialogTemplate->id);
    // Without WS_SYSMENU the menu stays null, which quandrel_menu_key checks for. The callback
    // captures the number by value, not a reference to the local pointer.
    if (dialogTemplate->style & WS_SYSMENU)
        window->menu = std::make_unique<WindowMenu>(
            dialogTemplate->style, kPageMenuAbilities,
            [number = window->number](const WindowMenu& menu) { PublishMenu(number, menu); });
    for (const DialogControl& control : dialogTemplate->controls)
        AddControl(window, control, units);
    // Attached only now, so that a WM_INITDIALOG handler has its window's handle and finds every
    // control made.
    procedure->Attach(window->Handle());
    // Delivered directly, not through the queue, so the handler has finished before the caller
    // gets the handle. A nonzero answer asks for the default focus: the search from -1 starts
    // before the first control. After 0 the focus is left as the handler set it.
    if (procedure->Deliver(WM_INITDIALOG, 0, 0))
        if (const WebWindow* first = window->TabStopAfter(-1, true))
            qdom_focus_control(window->number, first->number);
    return window->Handle();
}

void platform::DestroyDialogWindow(HWND dialog) { WebWindow::Destroy(WebWindow::From(dialog)); }

// Null both for a handle without a window and for an id the dialog doesn't have.
HWND platform::DialogItem(HWND dialog, int id) {
    const WebWindow* window = WebWindow::From(dialog);
    WebWindow* control = window ? window->Control(id) : nullptr;
    return control ? control->Handle() : nullptr;
}

// The page is the screen, and keeps each window on it: a window is fitted to
// the page before its frame is measured, so that the frame is the one it
// shows with (centring reads it before the window shows).
RECT platform::WindowFrame(HWND handle) {
    RECT rect{};
    if (const WebWindow* window = WebWindow::From(handle)) {
        qdom_fit_window(window->number);
        // The page writes four ints from this address on, so RECT must keep left, top, right and
        // bottom adjacent and in this order. A null handle leaves the rectangle all zero.
        qdom_window_frame(window->number, &rect.left);
    }
    return rect;
}

// The page is the screen; its viewport is the work area.
RECT platform::WorkArea(HWND /*window*/) {
    RECT rect{};
    qdom_work_area(&rect.left);
    return rect;
}

void platform::MoveWindowFrame(HWND handle, int x, int y) {
    if (const WebWindow* window = WebWindow::From(handle))
        qdom_move(window->number, x, y);
}

void platform::ShowDialogWindow(HWND dialog) {
    WebWindow* window = WebWindow::From(dialog);
    if (!window)
        return;
    qdom_show(window->number);
    window->Activate();
}

void platform::ActivateWindow(HWND handle) {
    WebWindow* window = WebWindow::From(handle);
    if (!window)
        return;
    qdom_activate(window->number);
    window->Activate();
}
