#include "convert/base36.h"
#include "tests/support/ConversionModel.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <initializer_list>
#include <random>
#include <string>

namespace {

// The code page of the thread's 8-bit text, as the model names it: on
// Windows the ANSI code page of the thread's locale, on Linux the kit's
// UTF-8.
unsigned ThreadCodePage() {
#ifdef _WIN32
    DWORD codePage = 0;
    GetLocaleInfoW(GetThreadLocale(), LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                   reinterpret_cast<LPWSTR>(&codePage), sizeof(codePage) / sizeof(WCHAR));
    return codePage;
#else
    return model::kUtf8;
#endif
}

// Runs `check` under the thread's own code page and, on Windows, once more
// under each of the Simplified Chinese and Western ones (the thread's
// locale set to zh-CN, then en-US, and put back).
template <typename Check> void UnderEachThreadCodePage(Check check) {
    {
        SCOPED_TRACE(ThreadCodePage());
        check(ThreadCodePage());
    }
#ifdef _WIN32
    const LCID own = GetThreadLocale();
    for (const LCID locale : {LCID{0x0804}, LCID{0x0409}}) {
        ASSERT_TRUE(SetThreadLocale(locale));
        SCOPED_TRACE(ThreadCodePage());
        check(ThreadCodePage());
    }
    SetThreadLocale(own);
#endif
}

struct DecimalCase {
    const char* name;
    std::u16string text;
    uint32_t value;
    std::u16string base36;
};

const DecimalCase kDecimalCases[] = {
    // plain numbers
    {"empty", u"", 0, u"0000000"},
    {"zero", u"0", 0, u"0000000"},
    {"leading zeros", u"0012", 12, u"000000C"},
    {"largest one digit", u"35", 35, u"000000Z"},
    {"smallest two digits", u"36", 36, u"0000010"},
    {"largest two digits", u"1295", 1295, u"00000ZZ"},
    {"smallest three digits", u"1296", 1296, u"0000100"},
    {"nine digits", u"123456789", 123456789, u"021I3V9"},
    // the 32-bit limit
    {"largest value", u"4294967295", 4294967295u, u"1Z141Z3"},
    {"one past the limit", u"4294967296", 4294967295u, u"1Z141Z3"},
    {"ten nines", u"9999999999", 4294967295u, u"1Z141Z3"},
    {"far past the limit", u"123456789012345678901234567890", 4294967295u, u"1Z141Z3"},
    {"many leading zeros", u"000000000000000000000042", 42, u"0000016"},
    // signs: the minus sign wraps, after the limit is applied
    {"minus one", u"-1", 4294967295u, u"1Z141Z3"},
    {"minus zero", u"-0", 0, u"0000000"},
    {"minus nine nines", u"-999999999", 3294967297u, u"1IHQL1D"},
    {"minus past the limit", u"-99999999999", 1, u"0000001"},
    {"minus the limit", u"-4294967295", 1, u"0000001"},
    {"plus", u"+7", 7, u"0000007"},
    {"two signs", u"+-7", 0, u"0000000"},
    {"lone minus", u"-", 0, u"0000000"},
    {"lone plus", u"+", 0, u"0000000"},
    {"space after the sign", u"- 7", 0, u"0000000"},
    // white space: only tab to carriage return and space count
    {"two spaces", u"  12", 12, u"000000C"},
    {"tab", u"\t7", 7, u"0000007"},
    {"every white space", u"\t\n\v\f\r 9", 9, u"0000009"},
    {"no-break space is not white space", u"\u00A07", 0, u"0000000"},
    {"ideographic space is not white space", u"\u30007", 0, u"0000000"},
    {"trailing space", u"12 ", 12, u"000000C"},
    // the first non-digit ends the number
    {"letters after", u"12abc", 12, u"000000C"},
    {"space inside", u"1 2", 1, u"0000001"},
    {"exponent", u"1e5", 1, u"0000001"},
    {"hex prefix", u"0x1A", 0, u"0000000"},
    {"letters only", u"abc", 0, u"0000000"},
    {"Chinese inside", u"12中3", 12, u"000000C"},
    {"Chinese first", u"中12", 0, u"0000000"},
    {"full-width digits", u"\uFF11\uFF12", 0, u"0000000"},
    {"decimal point", u"3.9", 3, u"0000003"},
    {"NUL inside",
     std::u16string(u"5\0"
                    u"5",
                    3),
     5, u"0000005"},
    {"lone high surrogate",
     u"\xD800"
     u"12",
     0, u"0000000"},
    {"surrogate pair after digits", u"7\xD83D\xDE00", 7, u"0000007"},
};

TEST(DecimalToBase36, TableOfTexts) {
    for (const auto& row : kDecimalCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ParseDecimalText(CString(row.text)), row.value);
        EXPECT_EQ(ConvertDecimalTextToBase36(CString(row.text)), CString(row.base36));
    }
}

TEST(DecimalToBase36, SevenDigitLimits) {
    EXPECT_EQ(DecimalToBase36(0), CString(u"0000000"));
    EXPECT_EQ(DecimalToBase36(78364164095), CString(u"ZZZZZZZ"));
    // Past seven digits only the seven low digits are kept.
    EXPECT_EQ(DecimalToBase36(78364164096), CString(u"0000000"));
    EXPECT_EQ(DecimalToBase36(78364164096 + 35), CString(u"000000Z"));
    EXPECT_EQ(DecimalToBase36(INT64_MAX), CString(model::Base36Seven(INT64_MAX)));
    EXPECT_EQ(DecimalToBase36(-1), CString(u"0000000"));
    EXPECT_EQ(DecimalToBase36(INT64_MIN), CString(u"0000000"));
}

TEST(DecimalToBase36, EveryPowerOf36AndItsNeighbours) {
    int64_t power = 1;
    for (int k = 0; k <= 11; ++k, power *= 36) {
        for (int64_t value : {power - 1, power, power + 1}) {
            SCOPED_TRACE(value);
            const CString text = DecimalToBase36(value);
            ASSERT_EQ(text.GetLength(), 7);
            EXPECT_EQ(text, CString(model::Base36Seven(static_cast<uint64_t>(value))));
        }
    }
}

TEST(DecimalToBase36, LongTextsStillRead) {
    // Megabytes of text: the reading stays defined and stops where it should.
    std::u16string digits(3'000'000, u'9');
    EXPECT_EQ(ParseDecimalText(CString(digits)), 4294967295u);
    std::u16string spaces(2'000'000, u' ');
    EXPECT_EQ(ParseDecimalText(CString(spaces + u"-2")), 4294967294u);
    std::u16string chinese(1'000'000, u'中');
    EXPECT_EQ(ParseDecimalText(CString(chinese)), 0u);
}

// Texts whose reading depends on the code page they are converted to:
// their values under UTF-8 (Linux), code page 936 and code page 1252.
struct CodePageCase {
    const char* name;
    std::u16string text;
    uint32_t utf8;
    uint32_t chinese;
    uint32_t western;

    uint32_t In(unsigned codePage) const {
        return codePage == model::kChinese ? chinese : codePage == model::kWestern ? western : utf8;
    }
};

const CodePageCase kCodePageCases[] = {
    {"full-width digits", u"\uFF11\uFF12", 0, 0, 12},
    {"Latin-1 superscripts", u"\u00B9\u00B2\u00B3", 0, 123, 0},
    {"superscript four, then Latin-1 two", u"\u2074\u00B2", 0, 0, 4},
    {"subscript digits", u"\u2081\u2080", 0, 0, 10},
    {"digits, then a Latin-1 superscript", u"12\u00B3", 12, 123, 12},
    {"soft hyphen before a digit", u"\u00AD1", 0, 4294967295u, 0},
    {"minus sign before a digit", u"\u22121", 0, 0, 4294967295u},
    {"full-width minus and digits", u"\uFF0D\uFF12\uFF10", 0, 0, 4294967276u},
    {"ideographic space before a digit", u"\u30007", 0, 0, 7},
    {"en space and full-width plus", u"\u2002\uFF0B9", 0, 0, 9},
    {"no-break space stays itself", u"\u00A07", 0, 0, 0},
    {"infinity", u"\u221E", 0, 0, 8},
    {"box drawing cross before a digit", u"\u253C5", 0, 0, 5},
    {"eleven full-width digits",
     u"\uFF19\uFF19\uFF19\uFF19\uFF19\uFF19\uFF19\uFF19\uFF19\uFF19\uFF19", 0, 0, 4294967295u},
};

TEST(DecimalToBase36, ModelReadsEachCodePage) {
    for (const auto& row : kCodePageCases) {
        SCOPED_TRACE(row.name);
        for (const unsigned codePage : {model::kUtf8, model::kChinese, model::kWestern})
            EXPECT_EQ(model::ReadDecimal(row.text, codePage), row.In(codePage)) << codePage;
    }
}

TEST(DecimalToBase36, ReadsInTheThreadCodePage) {
    UnderEachThreadCodePage([](unsigned codePage) {
        for (const auto& row : kCodePageCases) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(ParseDecimalText(CString(row.text)), row.In(codePage));
        }
    });
}

// Random texts drawn from an alphabet rich in the characters that matter
// (among them some that a code page's best fit turns into digits, signs or
// white space), compared with the independent model for the thread's code
// page.
TEST(DecimalToBase36, AgreesWithModelOnRandomTexts) {
    const std::u16string alphabet = u"0123456789 \t+-xX中\u00A0\xD800\xDC00\uFF10"
                                    u"\u00AD\u00B2\u00B9\u2074\u2082\u2212\u3000\uFF0B\uFF14";
    UnderEachThreadCodePage([&alphabet](unsigned codePage) {
        std::mt19937 random(20261215);
        for (int round = 0; round < 200000; ++round) {
            std::u16string text(random() % 16, u' ');
            for (auto& unit : text)
                unit = alphabet[random() % alphabet.size()];
            const uint32_t expected = model::ReadDecimal(text, codePage);
            ASSERT_EQ(ParseDecimalText(CString(text)), expected) << "round " << round;
            ASSERT_EQ(ConvertDecimalTextToBase36(CString(text)),
                      CString(model::Base36Seven(expected)));
        }
    });
}

} // namespace
