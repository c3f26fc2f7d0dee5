/*
 * Tests the conversion from base-36 text to decimal, together with the validity check and the
 * decimal formatter it goes with. Fixed tables pin the edge cases, round trips run values through
 * both directions, and random texts are compared with the separate implementation in model. The
 * expected outcome is either a decimal text or the shared error text kError.
 */
#include "convert/base36.h"
#include "tests/support/ConversionModel.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

const CString kError(Base36ErrorText);

TEST(Base36ToDecimal, ErrorTextIsExact) {
    EXPECT_EQ(kError.GetLength(), 21);
    EXPECT_EQ(kError.View().find(u'\uFF0C'), 14u); // the full-width comma
}

struct Base36Case {
    const char* name;
    std::u16string text;
    std::u16string result; // the decimal text, or empty for the error text
};

// An empty result can stand for the error because no valid text converts to an empty one: even
// empty input gives 0. Twelve Z digits still fit in 64 bits, while thirteen do not and stop at
// INT64_MAX. The NUL row passes its length, 3, since the bare literal would end at the NUL, and it
// splits the literal so that the 2 does not join the octal escape.
const Base36Case kBase36Cases[] = {
    // values
    {"empty", u"", u"0"},
    {"zero", u"0", u"0"},
    {"seven zeros", u"0000000", u"0"},
    {"A", u"A", u"10"},
    {"Z", u"Z", u"35"},
    {"10", u"10", u"36"},
    {"padded 10", u"0000010", u"36"},
    {"ZZ", u"ZZ", u"1295"},
    {"100", u"100", u"1296"},
    {"nine digits", u"21I3V9", u"123456789"},
    {"32-bit limit", u"1Z141Z3", u"4294967295"},
    {"past 32 bits", u"1Z141Z4", u"4294967296"},
    {"largest seven digits", u"ZZZZZZZ", u"78364164095"},
    {"ten digits", u"ZZZZZZZZZZ", u"3656158440062975"},
    {"twelve digits", u"ZZZZZZZZZZZZ", u"4738381338321616895"},
    {"thirteen digits saturate", u"ZZZZZZZZZZZZZ", u"9223372036854775807"},
    // errors: anything but 0-9 and A-Z
    {"lower-case z", u"z", u""},
    {"lower-case inside", u"1z", u""},
    {"minus inside", u"A-1", u""},
    {"leading space", u" 1", u""},
    {"trailing space", u"1 ", u""},
    {"full-width A", u"\uFF21", u""},
    {"character after Z", u"[", u""},
    {"character before A", u"@", u""},
    {"character after 9", u":", u""},
    {"character before 0", u"/", u""},
    {"low byte looks like a digit", u"\u0141", u""},
    {"Chinese", u"中", u""},
    {"NUL",
     std::u16string(u"1\0"
                    u"2",
                    3),
     u""},
    {"lone surrogate", u"\xDC00", u""},
};

TEST(Base36ToDecimal, TableOfTexts) {
    for (const auto& row : kBase36Cases) {
        SCOPED_TRACE(row.name);
        const CString text(row.text);
        const CString expected = row.result.empty() ? kError : CString(row.result);
        // The validity check must agree with the conversion on each row, so a text is rejected by
        // both or by neither.
        EXPECT_EQ(IsBase36Text(text, text.GetLength()), !row.result.empty());
        EXPECT_EQ(ConvertBase36TextToDecimal(text, text.GetLength()), expected);
    }
}

// The length selects a prefix: 2 of ZZz leaves out the invalid z, while 1000 is cut to 3 and takes
// it in. A negative length counts as 0, and no digits at all are valid with the value 0.
TEST(Base36ToDecimal, LengthIsClampedToTheText) {
    const CString text(u"ZZz");
    EXPECT_TRUE(IsBase36Text(text, 2));
    EXPECT_EQ(Base36ToDecimal(text, 2), 1295);
    EXPECT_EQ(Base36ToDecimal(text, 0), 0);
    EXPECT_EQ(Base36ToDecimal(text, -5), 0);
    EXPECT_FALSE(IsBase36Text(text, 1000));
    EXPECT_EQ(Base36ToDecimal(CString(u"ZZ"), 1000), 1295);
    EXPECT_TRUE(IsBase36Text(CString(), 7));
}

// Letters are valued as their code minus 55, so A is 65 - 55 = 10. A lower-case z is not folded to
// Z and gives 122 - 55 = 67.
TEST(Base36ToDecimal, InvalidTextGivesADefinedValue) {
    // Not called by the dialog for such text, but defined all the same.
    EXPECT_EQ(Base36ToDecimal(CString(u"z"), 1), 'z' - 55);
    // A long run of the largest code unit must stop at INT64_MAX instead of overflowing.
    EXPECT_EQ(Base36ToDecimal(CString(std::u16string(100000, u'\xFFFF')), 100000), INT64_MAX);
}

TEST(Base36ToDecimal, EveryPowerOf36RoundTrips) {
    int64_t power = 1;
    for (int k = 0; k <= 7; ++k, power *= 36) {
        for (int64_t value : {power - 1, power, power + 1}) {
            // This is 36^7 - 1, the largest value of seven digits. At k = 7 only power - 1 passes,
            // and the other two are skipped.
            if (value > 78364164095)
                continue;
            SCOPED_TRACE(value);
            const CString text = DecimalToBase36(value);
            EXPECT_EQ(ConvertBase36TextToDecimal(text, text.GetLength()),
                      CString(model::DecimalText(static_cast<uint64_t>(value))));
        }
    }
}

// The decimal text at every number of digits, and where its arithmetic
// changes width (at 2^32), against std::to_string.
TEST(Base36ToDecimal, DecimalTextAtEveryPowerOf10) {
    std::vector<int64_t> values = {4294967295, 4294967296, INT64_MAX};
    // The bound keeps power * 10 within int64_t. Each round adds the smallest and the largest
    // number of one digit count, such as 100 and 999; INT64_MAX above covers 19 digits.
    for (int64_t power = 1; power <= INT64_MAX / 10; power *= 10)
        values.insert(values.end(), {power - 1, power, power + 1, power * 10 - 1});
    for (const int64_t value : values) {
        SCOPED_TRACE(value);
        EXPECT_EQ(DecimalText(value), CString(model::DecimalText(static_cast<uint64_t>(value))));
    }
    // A negative value, which no conversion produces, gives its magnitude.
    EXPECT_EQ(DecimalText(-1), CString(u"1"));
    // The magnitude is 2^63, one more than int64_t can hold, so negating the value as a signed
    // number would overflow.
    EXPECT_EQ(DecimalText(INT64_MIN), CString(u"9223372036854775808"));
}

TEST(Base36ToDecimal, AroundThe32BitLimitRoundTrips) {
    for (int64_t value = 4294967295 - 2000; value <= 4294967295; ++value) {
        const CString decimal = DecimalText(value);
        const CString base36 = ConvertDecimalTextToBase36(decimal);
        // Values in this range have seven base-36 digits, as in 1Z141Z3, so 7 covers the whole
        // text. ASSERT ends the loop at the first mismatch.
        ASSERT_EQ(ConvertBase36TextToDecimal(base36, 7), decimal) << value;
    }
}

TEST(Base36ToDecimal, AgreesWithModelOnRandomTexts) {
    const std::u16string alphabet = u"0123456789AFKZaz -[@:/\u0141中";
    // The fixed seed makes each run draw the same texts, so a failing round number can be
    // reproduced.
    std::mt19937 random(1215);
    for (int round = 0; round < 200000; ++round) {
        // Lengths run from 0 to 12, which keeps valid texts below the point of saturation. Of the
        // 24 units in the alphabet 14 are valid, so a text of three passes about one time in five
        // and both outcomes are exercised.
        std::u16string text(random() % 13, u' ');
        for (auto& unit : text)
            unit = alphabet[random() % alphabet.size()];
        const CString input(text);
        const CString expected =
            model::IsBase36(text) ? CString(model::DecimalText(model::Base36Value(text))) : kError;
        ASSERT_EQ(ConvertBase36TextToDecimal(input, input.GetLength()), expected)
            << "round " << round;
    }
}

} // namespace
