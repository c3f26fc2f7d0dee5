#include "convert/base36.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

// Which code units below 0x80 are digits of Base36Digits. A table rather than
// two range tests: on random digits the digit-or-letter branch mispredicts
// (row BM_IsBase36Text/random).
constexpr auto kIsBase36Unit = [] {
    std::array<bool, 0x80> table{};
    for (const char digit : Base36Digits)
        table[static_cast<unsigned char>(digit)] = true;
    return table;
}();

bool IsBase36Unit(char16_t unit) { return unit < kIsBase36Unit.size() && kIsBase36Unit[unit]; }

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
        pairs[value] = {static_cast<char16_t>(u'0' + value / 10), static_cast<char16_t>(u'0' + value % 10)};
    return pairs;
}();

void PutPair(size_t value, char16_t* out) {
    out[0] = kDecimalPairs[value][0];
    out[1] = kDecimalPairs[value][1];
}

} // namespace

CString DecimalText(int64_t value) {
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char16_t digits[20]; // 2^64 has 20 decimal digits
    size_t first = 20;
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
    return CString(std::u16string_view(digits + first, 20 - first));
}

CString ConvertBase36TextToDecimal(const CString& base36Text, int length) {
    if (!IsBase36Text(base36Text, length))
        return CString(Base36ErrorText);
    return DecimalText(Base36ToDecimal(base36Text, length));
}
