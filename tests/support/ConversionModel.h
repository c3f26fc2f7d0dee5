#pragma once

// A second, simpler model of the conversions, written differently from the
// program's own code, for the tests and the fuzzer to compare against.
// It works on decimal digit strings and std::to_chars/std::from_chars
// rather than on digit-by-digit arithmetic. The decimal reading takes the
// code page the text is converted to before it is read.

#include "tests/support/BestFitTables.h"

#include <charconv>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace model {

// The code pages the reading is modelled for: the 8-bit code page of the
// Linux kit (UTF-8), and Windows' Simplified Chinese and Western ones.
inline constexpr unsigned kUtf8 = 65001;
inline constexpr unsigned kChinese = 936;
inline constexpr unsigned kWestern = 1252;

inline std::span<const BestFit> BestFitTable(unsigned codePage) {
    if (codePage == kChinese)
        return kBestFit936;
    if (codePage == kWestern)
        return kBestFit1252;
    return {}; // UTF-8 keeps every character outside ASCII outside it
}

// What the reading sees of a unit in the code page: ASCII stays, a unit the
// code page turns into white space, a sign or a digit becomes that, and
// every other one ends the number (shown as 'x').
inline char16_t AsRead(char16_t unit, unsigned codePage) {
    if (unit < 0x80)
        return unit;
    for (const BestFit& fit : BestFitTable(codePage))
        if (fit.unit == unit)
            return static_cast<char16_t>(fit.ascii);
    return u'x';
}

// The strtoul reading with base 10 of the text converted to `codePage`.
inline uint32_t ReadDecimal(std::u16string_view original, unsigned codePage) {
    std::u16string text;
    for (const char16_t unit : original)
        text += AsRead(unit, codePage);
    const std::u16string_view space = u" \t\n\v\f\r";
    size_t i = text.find_first_not_of(space);
    if (i == std::u16string_view::npos)
        return 0;
    bool negative = false;
    if (text[i] == u'+' || text[i] == u'-') {
        negative = text[i] == u'-';
        ++i;
    }
    std::string digits;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        if (!(digits.empty() && text[i] == u'0'))
            digits += static_cast<char>(text[i]);
    uint64_t magnitude = 0;
    // Compare as strings: longer than ten digits, or ten digits above the
    // limit, is out of range.
    if (digits.size() > 10 || (digits.size() == 10 && digits > "4294967295"))
        magnitude = 4294967295u;
    else if (!digits.empty())
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    const uint64_t twoTo32 = uint64_t{1} << 32;
    return static_cast<uint32_t>(negative ? (twoTo32 - magnitude) % twoTo32 : magnitude);
}

// Seven upper-case base-36 digits of value mod 36^7.
inline std::u16string Base36Seven(uint64_t value) {
    const uint64_t span = 78364164096u; // 36^7
    char buffer[16];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value % span, 36).ptr;
    std::string digits(buffer, end);
    std::u16string text(7 - digits.size(), u'0');
    for (char c : digits)
        text += static_cast<char16_t>(c >= 'a' ? c - 'a' + 'A' : c);
    return text;
}

inline bool IsBase36(std::u16string_view text) {
    return text.find_first_not_of(u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ") ==
           std::u16string_view::npos;
}

// The value of a valid base-36 text of at most 12 characters (which always
// fits in int64).
inline int64_t Base36Value(std::u16string_view text) {
    if (text.empty())
        return 0;
    std::string narrow(text.begin(), text.end());
    int64_t value = 0;
    std::from_chars(narrow.data(), narrow.data() + narrow.size(), value, 36);
    return value;
}

inline std::u16string DecimalText(uint64_t value) {
    std::string narrow = std::to_string(value);
    return std::u16string(narrow.begin(), narrow.end());
}

} // namespace model
