/*
 * Tests the conversion between UTF-16 and the bytes of kThreadCodePage, which the expected values
 * show to be UTF-8, and the CString that holds UTF-16 with an explicit length. The conversion
 * tests mostly go through ToBytes and ToWide, which measure first and then fill; buffer limits and
 * the default character are tested by direct calls. The CString tests build a text, copy, move or
 * resize it, and hand it to ExpectHolds with the text it should now have.
 */
#include "kit/CodePage.h"
#include "kit/CString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Calls the converter twice: a null output of size 0 asks for the byte count, then the second call
// fills a string of just that size. The explicit length lets an embedded NUL through and keeps a
// terminator out of the count.
std::string ToBytes(std::u16string_view wide) {
    const int length = static_cast<int>(wide.size());
    const int needed = codepage::WideCharToMultiByte(codepage::kThreadCodePage, 0, wide.data(),
                                                     length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(needed), '\0');
    const int written = codepage::WideCharToMultiByte(
        codepage::kThreadCodePage, 0, wide.data(), length, bytes.data(), needed, nullptr, nullptr);
    EXPECT_EQ(written, needed);
    return bytes;
}

// The same two passes in the other direction. The count is in UTF-16 units, not characters: the
// four bytes F0 9F 98 80 need 2.
std::u16string ToWide(std::string_view bytes) {
    const int length = static_cast<int>(bytes.size());
    const int needed = codepage::MultiByteToWideChar(codepage::kThreadCodePage, 0, bytes.data(),
                                                     length, nullptr, 0);
    std::u16string wide(static_cast<size_t>(needed), u'\0');
    const int written = codepage::MultiByteToWideChar(codepage::kThreadCodePage, 0, bytes.data(),
                                                      length, wide.data(), needed);
    EXPECT_EQ(written, needed);
    return wide;
}

struct EncodingCase {
    const char* name;
    std::u16string wide;
    std::string bytes;
};

// The NUL row gives its lengths because a string built from the bare literal would stop at the
// zero and test only "a".
const EncodingCase kEncodings[] = {
    {"empty", u"", ""},
    {"ASCII", u"Az09 -+", "Az09 -+"},
    {"two-byte", u"\u00E9", "\xC3\xA9"},
    {"Chinese", u"中", "\xE4\xB8\xAD"},
    {"surrogate pair", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
    {"NUL kept", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
};

TEST(CodePage, RoundTripsValidText) {
    for (const auto& row : kEncodings) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ToBytes(row.wide), row.bytes);
        EXPECT_EQ(ToWide(row.bytes), row.wide);
    }
}

TEST(CodePage, UnpairedSurrogatesBecomeTheDefaultCharacter) {
    EXPECT_EQ(ToBytes(u"\xD800"), "?");
    // The literal is split because a \x escape takes every hex digit that follows, so an adjoining
    // b would become part of the number.
    EXPECT_EQ(ToBytes(u"a\xDC00"
                      u"b"),
              "a?b");
    EXPECT_EQ(ToBytes(u"\xDE00\xD83D"), "??"); // reversed pair
    bool usedDefault = false;
    char out[4];
    const char16_t wide[] = u"\xD800";
    const char star = '*';
    // With no default character given, '?' is used, as above; here the caller's '*' takes its
    // place and the flag reports the substitution. The source length is 1, so one byte is written
    // and no terminator.
    EXPECT_EQ(codepage::WideCharToMultiByte(codepage::kThreadCodePage, 0, wide, 1, out, 4, &star,
                                            &usedDefault),
              1);
    EXPECT_EQ(out[0], '*');
    EXPECT_TRUE(usedDefault);
}

TEST(CodePage, InvalidBytesBecomeReplacementCharacters) {
    EXPECT_EQ(ToWide("\xFF"), u"\uFFFD");
    // Each rejected byte gives its own U+FFFD: E4 B8 begins a three-byte character that never
    // ends, and yields two, not one for the whole fragment.
    EXPECT_EQ(ToWide("a\xE4\xB8"), u"a\uFFFD\uFFFD");                   // cut off
    EXPECT_EQ(ToWide("\xC0\xAF"), u"\uFFFD\uFFFD");                     // overlong
    EXPECT_EQ(ToWide("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");           // encoded surrogate
    EXPECT_EQ(ToWide("\xF4\x90\x80\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD"); // past U+10FFFF
}

TEST(CodePage, TerminatedSourceAndSmallBuffers) {
    const char16_t wide[] = u"12";
    char bytes[8];
    // A length of -1 means the source ends at its zero, which is converted too: two digits give 3
    // bytes, and the comparison below can rely on the terminator.
    EXPECT_EQ(codepage::WideCharToMultiByte(codepage::kThreadCodePage, 0, wide, -1, bytes, 8,
                                            nullptr, nullptr),
              3);
    EXPECT_STREQ(bytes, "12");
    // This character needs 3 bytes and the buffer has 2, so the result is 0, not a partial count.
    EXPECT_EQ(codepage::WideCharToMultiByte(codepage::kThreadCodePage, 0, u"中", 1, bytes, 2,
                                            nullptr, nullptr),
              0);
    char16_t back[2];
    EXPECT_EQ(codepage::MultiByteToWideChar(codepage::kThreadCodePage, 0, "123", 3, back, 2), 0);
    EXPECT_EQ(codepage::MultiByteToWideChar(42, 0, "1", 1, back, 2), 0); // unknown code page
}

TEST(CString, HoldsUtf16WithItsLength) {
    const CString text(u"中\xD83D\xDE00");
    // Length counts UTF-16 units: one for 中 and two for the surrogate pair.
    EXPECT_EQ(text.GetLength(), 3);
    EXPECT_EQ(text.GetString()[3], u'\0');
    EXPECT_TRUE(CString(static_cast<const char16_t*>(nullptr)).IsEmpty());
}

// The text a CString holds, checked through every accessor.
void ExpectHolds(const CString& text, std::u16string_view expected) {
    EXPECT_EQ(text.View(), expected);
    EXPECT_EQ(text.GetLength(), static_cast<int>(expected.size()));
    EXPECT_EQ(text.IsEmpty(), expected.empty());
    // Read as a zero-terminated string, the text ends at its first zero, so "1\02" with its 3
    // units reads as "1". Without a zero, find gives npos and substr keeps everything.
    EXPECT_EQ(std::u16string_view(text.GetString()), expected.substr(0, expected.find(u'\0')));
    EXPECT_EQ(text.GetString()[expected.size()], u'\0');
}

// Short texts live inside the object and long ones on the heap: every way a
// text moves between objects keeps it, on both sides of the boundary.
TEST(CString, KeepsItsTextAcrossCopiesAndMoves) {
    const std::u16string texts[] = {
        u"",
        u"7",
        u"0123456789ABCDE",  // 15 units, the most kept inside
        u"0123456789ABCDEF", // 16 units, the fewest kept on the heap
        std::u16string(1000, u'中'),
        std::u16string(u"1\0"
                       u"2",
                       3),
    };
    // Pairing each text with each, itself included, makes the assignments replace short with long,
    // long with short, and equal with equal.
    for (const auto& first : texts) {
        for (const auto& second : texts) {
            SCOPED_TRACE(testing::Message() << first.size() << " then " << second.size());
            CString text(first);
            ExpectHolds(text, first);
            CString copy(text);
            ExpectHolds(copy, first);
            copy = CString(second);
            ExpectHolds(copy, second);
            // Fails if the copy shared its storage with the source, since the copy has just been
            // given another text.
            ExpectHolds(text, first);
            CString moved(std::move(text));
            ExpectHolds(moved, first);
            // What a move leaves behind is some valid text, usable again.
            EXPECT_EQ(text.View().size(), static_cast<size_t>(text.GetLength()));
            EXPECT_EQ(text.GetString()[text.GetLength()], u'\0');
            // Assigns to the moved-from object, which must accept a new text like any other.
            text = copy;
            ExpectHolds(text, second);
            moved = std::move(copy);
            ExpectHolds(moved, second);
            EXPECT_EQ(moved, CString(second));
            EXPECT_EQ(moved == CString(first), first == second);
        }
    }
}

// Equality looks at every unit and the length, whatever the length: short
// texts compare by halves of their buffer, long ones as views. A text that
// was shortened in place equals a new one with its units.
TEST(CString, EqualityTellsEveryUnitApart) {
    // Lengths 1 to 17 span the change from 15 units inside the object to 16 on the heap.
    for (int length = 1; length <= 17; ++length) {
        SCOPED_TRACE(testing::Message() << length << " units");
        const std::u16string units(static_cast<size_t>(length), u'5');
        const CString text(units);
        EXPECT_EQ(text, CString(units));
        for (int k = 0; k < length; ++k) {
            std::u16string other = units;
            other[static_cast<size_t>(k)] = u'6';
            EXPECT_FALSE(text == CString(other)) << "unit " << k;
        }
        // Catches a comparison that ignores length and takes the extra zero for unused buffer
        // space.
        EXPECT_FALSE(text == CString(units + u'\0')) << "a zero more";
        EXPECT_FALSE(text == CString(units.substr(1))) << "a unit less";
        // From 13 units up, the three extra ones start the text on the heap; at 13 to 15 the
        // shortened length would fit inside again. The leftover 789 must not affect equality.
        CString shortened(units + u"789");
        shortened.GetBufferSetLength(length);
        EXPECT_EQ(shortened, text);
    }
}

// GetBufferSetLength keeps the first units and gives zeros after them, on
// both sides of the short-to-long boundary; what is written through it is
// the text.
TEST(CString, SetsItsLengthInPlace) {
    struct Row {
        const char* name;
        std::u16string before;
        int length;
    };
    const Row rows[] = {
        {"empty to seven", u"", 7},
        {"short, longer", u"12", 5},
        {"short, shorter", u"123456", 2},
        {"short to long", u"0123456789ABCDE", 40},
        {"long to short", std::u16string(40, u'x'), 3},
        {"long, longer", std::u16string(20, u'x'), 30},
        {"long, shorter", std::u16string(30, u'x'), 20},
        {"negative is empty", u"123", -4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CString text(row.before);
        char16_t* const units = text.GetBufferSetLength(row.length);
        // A negative length counts as 0, so -4 expects an empty text.
        const size_t length = static_cast<size_t>(std::max(row.length, 0));
        // Kept units, then zeros: "12" set to 5 expects 1, 2 and three zeros.
        std::u16string expected = row.before.substr(0, length);
        expected.resize(length, u'\0');
        ExpectHolds(text, expected);
        // The pointer is still good here because the text has only been read since the resize.
        for (size_t k = 0; k < length; ++k)
            units[k] = static_cast<char16_t>(u'a' + k % 26);
        for (size_t k = 0; k < length; ++k)
            expected[k] = static_cast<char16_t>(u'a' + k % 26);
        ExpectHolds(text, expected);
        EXPECT_EQ(text, CString(expected));
    }
}

} // namespace
