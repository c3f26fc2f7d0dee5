#include "kit/EditInput.h"

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool IsDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

} // namespace

EditInput::EditInput(Way way, bool digitsOnly, int room)
    : m_way(way), m_digitsOnly(digitsOnly), m_room(room) {}

bool EditInput::Done() const {
    if (m_way == Way::Pasted)
        return m_lineEnded || m_cut;
    return m_room <= 0;
}

// One typed character: one unit, or a surrogate pair.
void EditInput::Take(std::u16string_view character, std::u16string& kept) {
    const int units = static_cast<int>(character.size());
    const bool allowed = !m_digitsOnly || (units == 1 && IsDigit(character.front()));
    if (allowed && units <= m_room) {
        kept += character;
        m_room -= units;
    } else {
        m_leftOut = true;
    }
}

// One unit of a paste's first line. The unit that fills the room last waits
// if it is a high surrogate: it is kept only if the line ends after it.
void EditInput::Paste(char16_t unit, std::u16string& kept) {
    if (m_room <= 0) {
        m_waiting = 0;
        m_cut = m_leftOut = true;
        return;
    }
    --m_room;
    if (m_room == 0 && IsHighSurrogate(unit))
        m_waiting = unit;
    else
        kept += unit;
}

// One unit of typed text, after what was waiting.
void EditInput::Type(char16_t unit, std::u16string& kept) {
    if (m_waiting) {
        const char16_t pair[] = {m_waiting, unit};
        m_waiting = 0;
        if (IsLowSurrogate(unit)) {
            Take(std::u16string_view(pair, 2), kept);
            return;
        }
        Take(std::u16string_view(pair, 1), kept);
    }
    if (IsHighSurrogate(unit))
        m_waiting = unit;
    else
        Take(std::u16string_view(&unit, 1), kept);
}

void EditInput::Read(std::u16string_view piece, std::u16string& kept) {
    size_t i = 0;
    for (; i < piece.size() && !Done(); ++i) {
        const char16_t unit = piece[i];
        if (m_way == Way::Typed) {
            Type(unit, kept);
        } else if (unit == u'\n') {
            End(kept);
            m_lineEnded = true;
        } else if (unit != u'\r') {
            Paste(unit, kept);
        }
    }
    // Typed text past the room is refused whole.
    if (i < piece.size() && m_way == Way::Typed)
        m_leftOut = true;
}

void EditInput::End(std::u16string& kept) {
    if (!m_waiting)
        return;
    const char16_t waiting = m_waiting;
    m_waiting = 0;
    if (m_way == Way::Pasted)
        kept += waiting;
    else
        Take(std::u16string_view(&waiting, 1), kept);
}

namespace {

KeptText Kept(EditInput::Way way, std::u16string_view text, bool digitsOnly, int room) {
    EditInput input(way, digitsOnly, room);
    KeptText kept;
    input.Read(text, kept.text);
    input.End(kept.text);
    kept.leftOut = input.LeftOut();
    return kept;
}

} // namespace

KeptText KeptWhenTyped(std::u16string_view typed, bool digitsOnly, int room) {
    return Kept(EditInput::Way::Typed, typed, digitsOnly, room);
}

KeptText KeptWhenPasted(std::u16string_view pasted, int room) {
    return Kept(EditInput::Way::Pasted, pasted, false, room);
}
