#include "convert/base36.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace {

bool IsBase36Unit(char16_t unit) {
    return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z');
}

int ClampedLength(const CString& text, int length) {
    return std::clamp(length, 0, text.GetLength());
}

} // namespace

bool IsBase36Text(const CString& text, int length) {
    const std::u16string_view units = text.View().substr(0, ClampedLength(text, length));
    return std::all_of(units.begin(), units.end(), IsBase36Unit);
}

// The digit value of a code unit: its low byte less '0' for a decimal digit
// and less 55 for anything else, taken as an unsigned byte ('A' gives 10,
// 'Z' 35). For a text that passed IsBase36Text, the index in Base36Digits.
static uint8_t DigitValue(char16_t unit) {
    const auto low = static_cast<uint8_t>(unit & 0xFF);
    return static_cast<uint8_t>(low - (unit >= u'0' && unit <= u'9' ? 48 : 55));
}

// Horner's rule on 64-bit integers. Up to ten characters this is exactly the
// positional value that the double-precision sum of digit × 36^k gives. Past
// that it stays exact while the value fits, and where the value would pass the
// int64 range (from thirteen characters) it saturates at INT64_MAX instead of
// overflowing. Eleven units never overflow, even of bytes that are no digits:
// 255 × (36^11 − 1) / 35 < 2^63.
int64_t Base36ToDecimal(const CString& text, int length) {
    const std::u16string_view units = text.View().substr(0, ClampedLength(text, length));
    int64_t value = 0;
    if (units.size() <= 11) {
        for (const char16_t unit : units)
            value = value * 36 + DigitValue(unit);
        return value;
    }
    for (const char16_t unit : units) {
        if (__builtin_mul_overflow(value, int64_t{36}, &value) ||
            __builtin_add_overflow(value, int64_t{DigitValue(unit)}, &value))
            return std::numeric_limits<int64_t>::max();
    }
    return value;
}

CString DecimalText(int64_t value) {
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char16_t digits[20]; // 2^64 has 20 decimal digits
    int first = 20;
    do {
        digits[--first] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    return CString(std::u16string_view(digits + first, static_cast<size_t>(20 - first)));
}

CString ConvertBase36TextToDecimal(const CString& base36Text, int length) {
    if (!IsBase36Text(base36Text, length))
        return CString(Base36ErrorText);
    return DecimalText(Base36ToDecimal(base36Text, length));
}
