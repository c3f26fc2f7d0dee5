#pragma once

#include <string>
#include <string_view>

// What an edit box keeps of a text that the user brings in, in UTF-16 code
// units, within the room its limit leaves (kit/EditLimit.h):
//  - typed text (what a key inserts, what an input method commits) is taken
//    one character after another, a surrogate pair being one character. Each
//    must pass the digits-only rule (ES_NUMBER: '0' to '9' alone) and fit in
//    the room left; a refused one does not stop the next. In a digits-only
//    box "1a2" keeps "12"; with one unit of room, U+20000 (two units) then
//    "a" keeps "a";
//  - a paste keeps its text up to the first line break, without carriage
//    returns, as much of it as fits, never ending inside a surrogate pair. It
//    is not filtered for digits: "12a\r3\nxy" with room for 4 keeps "12a3".
// The text is read piece by piece, so that a text of any size (the whole
// clipboard) is never copied: only what is kept is, at most the room.
class EditInput {
public:
    enum class Way { Typed, Pasted };

    EditInput(Way way, bool digitsOnly, int room);

    // Appends to `kept` what the box keeps of `piece`, the text's next units,
    // as far as that is known: a high surrogate at the end of the piece waits
    // for the next one, which may hold the rest of its pair.
    void Read(std::u16string_view piece, std::u16string& kept);
    // Appends what was waiting, once the whole text has been read.
    void End(std::u16string& kept);
    // Whether nothing the text goes on with can be kept: a paste past its
    // first line or its cut, typed text with no room left. The caller may
    // stop reading there.
    bool Done() const;
    // Whether some of the text read so far was left out: a refused
    // character, or a paste cut short (the box beeps). A paste's further
    // lines do not count.
    bool LeftOut() const { return m_leftOut; }

private:
    void Take(std::u16string_view character, std::u16string& kept);
    void Type(char16_t unit, std::u16string& kept);
    void Paste(char16_t unit, std::u16string& kept);

    Way m_way;
    bool m_digitsOnly;
    int m_room;
    char16_t m_waiting = 0; // a high surrogate whose next unit is not known yet
    bool m_lineEnded = false;
    bool m_cut = false;
    bool m_leftOut = false;
};

// What a box keeps of a whole text, and whether some was left out.
struct KeptText {
    std::u16string text;
    bool leftOut = false;
};
KeptText KeptWhenTyped(std::u16string_view typed, bool digitsOnly, int room);
KeptText KeptWhenPasted(std::u16string_view pasted, int room);
