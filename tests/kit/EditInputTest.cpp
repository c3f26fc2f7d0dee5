/*
 * Checks what an edit box keeps of a text typed or pasted into it, and whether it reports that
 * something was left out. One table of inputs runs twice: whole, through KeptWhenTyped or
 * KeptWhenPasted, and then in two pieces through an EditInput, so both routes must agree.
 * EditInput adds to a string the caller owns, over several calls to Read and a closing End. The
 * last test follows Done, which tells when reading may stop.
 */
#include "kit/EditInput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Way = EditInput::Way;

// U+20000, two UTF-16 units.
const std::u16string kPair = u"\U00020000";
const char16_t kHigh = kPair[0];
const char16_t kLow = kPair[1];

struct InputCase {
    const char* name;
    Way way;
    bool digitsOnly;
    // Counted in UTF-16 units, so a pair needs two. Zero or less lets nothing in, yet an empty
    // text still leaves nothing out.
    int room;
    std::u16string text;
    std::u16string kept;
    // True when a digit rule or a lack of room refused a character. The carriage returns and later
    // lines a paste drops do not count: "1\r2\r\n3" keeps "12" and stays false.
    bool leftOut;
};

// Typing goes on after a refusal, so with one unit of room a pair is refused and the "a" after it
// kept; a paste ends at its first cut.
const InputCase kInputs[] = {
    // Digits only: '0' to '9', and not their neighbours '/' and ':'.
    {"digits kept", Way::Typed, true, 20, u"0123456789", u"0123456789", false},
    {"'/' and ':' refused", Way::Typed, true, 20, u"/0:9/", u"09", true},
    {"a refused letter does not stop the next", Way::Typed, true, 20, u"1a2", u"12", true},
    {"full-width digits refused", Way::Typed, true, 20, u"\uFF11\uFF12", u"", true},
    {"a pair is no digit", Way::Typed, true, 20, kPair + u"5", u"5", true},
    {"any character without the rule", Way::Typed, false, 20, u"a/:\u4E2D" + kPair,
     u"a/:\u4E2D" + kPair, false},
    // The room, a character at a time; a pair is kept whole or not at all.
    {"cut at the room", Way::Typed, false, 3, u"12345", u"123", true},
    {"exactly the room", Way::Typed, false, 3, u"123", u"123", false},
    {"no room", Way::Typed, false, 0, u"1", u"", true},
    {"negative room", Way::Typed, false, -4, u"1", u"", true},
    {"nothing typed", Way::Typed, true, 0, u"", u"", false},
    {"a pair into one unit of room", Way::Typed, false, 1, kPair, u"", true},
    {"a pair refused, the next character kept", Way::Typed, false, 1, kPair + u"a", u"a", true},
    {"a pair into two units of room", Way::Typed, false, 2, kPair, kPair, false},
    {"a pair after a unit, two units of room", Way::Typed, false, 2, u"a" + kPair, u"a", true},
    {"a lone high surrogate is one character", Way::Typed, false, 2, std::u16string{kHigh, u'a'},
     std::u16string{kHigh, u'a'}, false},
    {"a lone low surrogate is one character", Way::Typed, false, 1, std::u16string{kLow},
     std::u16string{kLow}, false},
    {"a lone high surrogate at the end", Way::Typed, false, 1, std::u16string{kHigh},
     std::u16string{kHigh}, false},
    {"line breaks typed are characters", Way::Typed, false, 5, u"a\r\nb", u"a\r\nb", false},

    // A paste: the first line without carriage returns, cut to fit, never
    // filtered for digits.
    {"paste not filtered for digits", Way::Pasted, true, 10, u"12ab", u"12ab", false},
    {"paste: the first line", Way::Pasted, false, 20, u"first line\nsecond", u"first line", false},
    {"paste: carriage returns left out", Way::Pasted, false, 20, u"1\r2\r\n3", u"12", false},
    {"paste: carriage returns take no room", Way::Pasted, false, 2, u"\r\r1\r\r2\r\r", u"12",
     false},
    {"paste: a line break first", Way::Pasted, false, 5, u"\nabc", u"", false},
    {"paste cut to fit", Way::Pasted, false, 4, u"12a\r3\nxy", u"12a3", false},
    {"paste cut short", Way::Pasted, false, 3, u"12345\n6", u"123", true},
    {"paste into no room", Way::Pasted, false, 0, u"1", u"", true},
    {"paste into negative room", Way::Pasted, false, -2, u"1", u"", true},
    {"empty paste into no room", Way::Pasted, false, -2, u"", u"", false},
    {"paste: a pair not cut in two", Way::Pasted, false, 1, kPair + u"x", u"", true},
    {"paste: a pair that fits at the end", Way::Pasted, false, 3, u"a" + kPair, u"a" + kPair,
     false},
    {"paste: a pair just before the line break", Way::Pasted, false, 3, u"a" + kPair + u"\nzz",
     u"a" + kPair, false},
    {"paste: a pair cut after it", Way::Pasted, false, 3, u"a" + kPair + u"b", u"a" + kPair, true},
    {"paste: the cut falls inside a pair", Way::Pasted, false, 2, u"a" + kPair, u"a", true},
    {"paste: a pair across a carriage return", Way::Pasted, false, 2,
     std::u16string{u'a', kHigh, u'\r', kLow}, u"a", true},
};

TEST(EditInput, KeepsWhatTheRulesLetIn) {
    for (const InputCase& c : kInputs) {
        // KeptWhenPasted takes no digits flag, so a pasted row's digitsOnly matters only in the
        // next test, where EditInput receives it.
        const KeptText kept = c.way == Way::Typed ? KeptWhenTyped(c.text, c.digitsOnly, c.room)
                                                  : KeptWhenPasted(c.text, c.room);
        EXPECT_TRUE(kept.text == c.kept) << c.name;
        EXPECT_EQ(kept.leftOut, c.leftOut) << c.name;
    }
}

// The page hands a text over in pieces: wherever a piece ends, even between
// the two units of a pair, the box keeps the same.
TEST(EditInput, KeepsTheSameReadInPieces) {
    for (const InputCase& c : kInputs) {
        // Both ends are included, so either piece may be empty, and an empty Read must change
        // nothing.
        for (size_t split = 0; split <= c.text.size(); ++split) {
            EditInput input(c.way, c.digitsOnly, c.room);
            std::u16string kept;
            const std::u16string_view text(c.text);
            input.Read(text.substr(0, split), kept);
            input.Read(text.substr(split), kept);
            // Only now is a high surrogate at the end known to stand alone; until here its low
            // half could still follow.
            input.End(kept);
            EXPECT_TRUE(kept == c.kept) << c.name << ", split at " << split;
            EXPECT_EQ(input.LeftOut(), c.leftOut) << c.name << ", split at " << split;
        }
    }
}

// A paste is read no further than its first line or its cut, whatever the
// clipboard holds after it.
TEST(EditInput, StopsReadingAPasteWhereNothingMoreFits) {
    EditInput line(Way::Pasted, false, 100);
    std::u16string kept;
    // The carriage return is dropped without ending the line, so the "3" of the next piece still
    // belongs to it.
    line.Read(u"12\r", kept);
    EXPECT_FALSE(line.Done());
    line.Read(u"3\n", kept);
    EXPECT_TRUE(line.Done());
    line.Read(u"456", kept);
    EXPECT_TRUE(kept == u"123");

    EditInput cut(Way::Pasted, false, 2);
    kept.clear();
    cut.Read(u"12", kept);
    // A full box is not enough: if a line break or the end came next, nothing would be left out.
    // The "3" settles it as a cut.
    EXPECT_FALSE(cut.Done()) << "the line may end here";
    cut.Read(u"3", kept);
    EXPECT_TRUE(cut.Done());
    EXPECT_TRUE(kept == u"12");

    EditInput typed(Way::Typed, false, 1);
    typed.Read(u"1", kept);
    // Typed text, unlike a paste, is done as soon as its room is used up, with no look at the next
    // character.
    EXPECT_TRUE(typed.Done());
}

} // namespace
