// The edit boxes' rules for the page's listeners (dom.js), which call these
// functions at the very moment of a beforeinput, paste or compositionend
// event and act on the answer: the browser applies what is typed at once,
// so the kit's queue would be too late. They never wait.
//
// A listener starts with the box and its selection, then hands the text over
// in pieces through a buffer of a fixed size, and gets back what the box
// keeps of each piece, until the rules need no more (kit/EditInput.h). So
// the wasm heap never holds more than one piece of the text and what is kept
// of it, however much the clipboard holds: a 100 MiB paste into a box of 10
// units costs one piece and 11 units.

#include "kit/EditInput.h"
#include "kit/EditLimit.h"
#include "kit/PlatformTypes.h"
#include "kit/web/WebWindow.h"

#include <emscripten/emscripten.h>

#include <optional>
#include <string>

namespace {

constexpr int kPieceUnits = 16384;

char16_t piece[kPieceUnits];
// What is kept of one piece: at most the piece and a unit that waited for it.
std::u16string& Kept() {
    static std::u16string kept = [] {
        std::u16string reserved;
        reserved.reserve(kPieceUnits + 1);
        return reserved;
    }();
    return kept;
}
std::optional<EditInput> input;

int Begin(EditInput::Way way, int number, int length, int selectionStart, int selectionEnd) {
    input.reset();
    const WebWindow* box = WebWindow::Find(number);
    if (!box || box->kind != WebWindow::Kind::Control)
        return 0;
    Kept().clear();
    const int room = EditRoom(box->limit, {length, selectionStart, selectionEnd});
    input.emplace(way, way == EditInput::Way::Typed && (box->style & ES_NUMBER), room);
    return kPieceUnits;
}

} // namespace

extern "C" {

// Starts a text typed (a key, an input method's commit) or pasted into the
// box of window `number`, whose text has `length` units and the selection
// [selectionStart, selectionEnd). Returns how many units a piece may hold,
// or 0 when there is no such box.
EMSCRIPTEN_KEEPALIVE int quandrel_edit_begin_typed(int number, int length, int selectionStart,
                                                   int selectionEnd) {
    return Begin(EditInput::Way::Typed, number, length, selectionStart, selectionEnd);
}

EMSCRIPTEN_KEEPALIVE int quandrel_edit_begin_pasted(int number, int length, int selectionStart,
                                                    int selectionEnd) {
    return Begin(EditInput::Way::Pasted, number, length, selectionStart, selectionEnd);
}

// Where the listener writes the next piece, and where the kept units of it
// are read back.
EMSCRIPTEN_KEEPALIVE char16_t* quandrel_edit_piece() { return piece; }
EMSCRIPTEN_KEEPALIVE const char16_t* quandrel_edit_kept() { return Kept().data(); }

// Reads the first `units` of the piece (`last`: the text ends with them) and
// returns how many units of it the box keeps.
EMSCRIPTEN_KEEPALIVE int quandrel_edit_read(int units, int last) {
    Kept().clear();
    if (!input || units < 0 || units > kPieceUnits)
        return 0;
    input->Read(std::u16string_view(piece, static_cast<size_t>(units)), Kept());
    if (last)
        input->End(Kept());
    return static_cast<int>(Kept().size());
}

// Whether the rest of the text can change nothing the box keeps: the
// listener stops handing it over.
EMSCRIPTEN_KEEPALIVE int quandrel_edit_done() { return !input || input->Done(); }
}
