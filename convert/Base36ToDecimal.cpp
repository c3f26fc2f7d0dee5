#include "convert/base36.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

// The digit value of each code unit below 0x80 that is 0-9 or A-Z, and
// kNotADigit for the others. A table rather than two range tests: on random
// digits the digit-or-letter branch mispredicts (row BM_IsBase36Text/random).
constexpr uint8_t kNotADigit = 0xFF;
constexpr auto kBase36Values = [] {
    std::array<uint8_t, 0x80> table{};
    table.fill(kNotADigit);
    for (size_t value = 0; value < std::size(Base36Digits); ++value)
        table[static_cast<unsigned char>(Base36Digits[value])] = static_cast<uint8_t>(value);
    return table;
}();

uint8_t Base36Value(char16_t unit) {
    return unit < kBase36Values.size() ? kBase36Values[unit] : kNotADigit;
}

bool IsBase36Unit(char16_t unit) { return Base36Value(unit) != kNotADigit; }

// The digit value of a code unit: its low byte less '0' for a decimal digit
// and less 55 for anything else, taken as an unsigned byte ('A' gives 10,
// 'Z' 35). For a text that passed IsBase36Text, the index in Base36Digits.
constexpr uint8_t DigitValueByRule(char16_t unit) {
    const auto low = static_cast<uint8_t>(unit & 0xFF);
    return static_cast<uint8_t>(low - (unit >= u'0' && unit <= u'9' ? 48 : 55));
}

// The same rule, looked up for the units below 0x100 (row
// BM_Base36ToDecimal/random: no branch between digits and letters).
constexpr auto kDigitValues = [] {
    std::array<uint8_t, 0x100> table{};
    for (size_t unit = 0; unit < table.size(); ++unit)
        table[unit] = DigitValueByRule(static_cast<char16_t>(unit));
    return table;
}();

// Horner's rule on 64-bit integers, digit values by the rule. Where the
// value would pass the int64 range (from thirteen characters) it saturates
// at INT64_MAX instead of overflowing.
int64_t SaturatingValue(std::u16string_view units) {
    constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    for (const char16_t unit : units) {
        const int64_t digit = DigitValueByRule(unit);
        if (value > (kLargest - digit) / 36)
            return kLargest;
        value = value * 36 + digit;
    }
    return value;
}

std::u16string_view FirstUnits(const CString& text, int length) {
    return std::u16string_view(text.GetString(),
                               static_cast<size_t>(std::clamp(length, 0, text.GetLength())));
}

} // namespace

bool IsBase36Text(const CString& text, int length) {
    const std::u16string_view units = FirstUnits(text, length);
    return std::all_of(units.begin(), units.end(), IsBase36Unit);
}

// Horner's rule on 64-bit integers. Up to ten characters this is exactly the
// positional value that the double-precision sum of digit × 36^k gives. Past
// that it stays exact while the value fits (SaturatingValue). Eleven units
// never overflow, even of units that are no digits: 255 × (36^11 − 1) / 35 <
// 2^63, so they take the plain loop, with digit values from the table; a unit
// past the table's end sends the text to the rule.
int64_t Base36ToDecimal(const CString& text, int length) {
    const std::u16string_view units = FirstUnits(text, length);
    if (units.size() > 11)
        return SaturatingValue(units);
    int64_t value = 0;
    for (const char16_t unit : units) {
        if (unit >= kDigitValues.size())
            return SaturatingValue(units);
        value = value * 36 + kDigitValues[unit];
    }
    return value;
}

namespace {

// Every pair of decimal digits, "00" to "99", indexed by its value.
using DecimalPair = std::array<char16_t, 2>;
constexpr auto kDecimalPairs = [] {
    std::array<DecimalPair, 100> pairs{};
    for (size_t value = 0; value < pairs.size(); ++value)
        pairs[value] = {static_cast<char16_t>(u'0' + value / 10),
                        static_cast<char16_t>(u'0' + value % 10)};
    return pairs;
}();

void PutPair(size_t value, char16_t* out) {
    std::memcpy(out, kDecimalPairs[value].data(), sizeof(DecimalPair));
}

// 10^k for k = 1 to 19, every power of ten below 2^64, after a 0.
constexpr auto kZeroAndPowersOf10 = [] {
    std::array<uint64_t, 20> powers{};
    uint64_t power = 1;
    for (auto& entry : powers) {
        entry = power;
        power *= 10;
    }
    powers[0] = 0;
    return powers;
}();

// The number of decimal digits of a value, without a division: a value of
// n bits has k = floor(n × log10 2) digits or one more, and one comparison
// with 10^k tells which (as {fmt}'s count_digits; 1233 / 4096 is log10 2
// close enough for every n up to 64). Values below 8 give k = 0 and compare
// with the 0: one digit.
int DecimalLength(uint64_t value) {
    const auto guess = (static_cast<size_t>(std::bit_width(value)) * 1233) >> 12;
    return static_cast<int>(guess) + (value >= kZeroAndPowersOf10[guess] ? 1 : 0);
}

} // namespace

CString DecimalText(int64_t value) {
    uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // The digits go straight into the text, from its right end.
    CString text;
    const int length = DecimalLength(magnitude);
    char16_t* const digits = text.GetBufferSetLength(length);
    size_t first = static_cast<size_t>(length);
    // Two digits at a time from a table halves the chain of divisions, and
    // once the rest fits in 32 bits its divisions are quicker (rows
    // BM_DecimalText/random and BM_Direction_Base36ToDecimal/random).
    for (; magnitude > UINT32_MAX; magnitude /= 100)
        PutPair(magnitude % 100, digits + (first -= 2));
    auto rest = static_cast<uint32_t>(magnitude);
    for (; rest >= 100; rest /= 100)
        PutPair(rest % 100, digits + (first -= 2));
    if (rest >= 10)
        PutPair(rest, digits + (first -= 2));
    else
        digits[--first] = static_cast<char16_t>(u'0' + rest);
    return text;
}

CString ConvertBase36TextToDecimal(const CString& base36Text, int length) {
    // Up to twelve digits the value fits in 64 bits (36^12 < 2^63), so a
    // short text, as the dialog's box holds, is checked and read in one pass
    // (row BM_Direction_Base36ToDecimal/random); a longer one in two.
    constexpr size_t kDigitsThatFit = 12;
    const std::u16string_view units = FirstUnits(base36Text, length);
    if (units.size() <= kDigitsThatFit) {
        int64_t value = 0;
        for (const char16_t unit : units) {
            const uint8_t digit = Base36Value(unit);
            if (digit == kNotADigit)
                return CString(Base36ErrorText);
            value = value * 36 + digit;
        }
        return DecimalText(value);
    }
    if (!IsBase36Text(base36Text, length))
        return CString(Base36ErrorText);
    return DecimalText(Base36ToDecimal(base36Text, length));
}
