#include "convert/base36.h"

#include "kit/PlatformTypes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

// The reading below works on 8-bit bytes or, for all-ASCII text, straight
// on its UTF-16 units; Unit is char or char16_t.
template <typename Unit> uint32_t Code(Unit unit) {
    return static_cast<std::make_unsigned_t<Unit>>(unit);
}
template <typename Unit> bool IsCLocaleSpace(Unit unit) {
    return Code(unit) == ' ' || (Code(unit) >= '\t' && Code(unit) <= '\r');
}
template <typename Unit> bool IsAsciiDigit(Unit unit) { return Code(unit) - '0' < 10; }

// The strtoul reading (base 10, C locale): white space, one optional sign,
// then digits up to the first non-digit. A magnitude past 4294967295
// saturates, and only then is the minus sign applied, in 32-bit arithmetic:
// "-99999999999" reads as 1, "-1" as 4294967295.
struct Reading {
    uint32_t value;
    size_t end; // the units before it were all white space, sign or digits
};

template <typename Unit> Reading ReadDecimal(std::basic_string_view<Unit> text) {
    constexpr uint64_t kLargest = 4294967295u;
    size_t i = 0;
    bool negative = false;
    // A text that starts with a digit has no white space or sign to skip
    // (row BM_ParseDecimalText/random).
    if (!text.empty() && !IsAsciiDigit(text[0])) {
        while (i < text.size() && IsCLocaleSpace(text[i]))
            ++i;
        negative = i < text.size() && Code(text[i]) == '-';
        if (negative || (i < text.size() && Code(text[i]) == '+'))
            ++i;
    }
    // Ten digits always fit in 64 bits, so they are taken without a test;
    // any later digit is taken only while the magnitude is still in range
    // (row BM_ParseDecimalText/random). Once it is past 4294967295 it only
    // grows, so where the reading stops makes no difference.
    uint64_t magnitude = 0;
    const size_t uncheckedEnd = std::min(text.size(), i + 10);
    for (; i < uncheckedEnd && IsAsciiDigit(text[i]); ++i)
        magnitude = magnitude * 10 + (Code(text[i]) - '0');
    for (; i < text.size() && IsAsciiDigit(text[i]) && magnitude <= kLargest; ++i)
        magnitude = magnitude * 10 + (Code(text[i]) - '0');
    const auto value = static_cast<uint32_t>(std::min(magnitude, kLargest));
    return {negative ? 0u - value : value, i};
}

// Four UTF-16 units in one 64-bit word, the first in the low bits (the
// order of memory on a little-endian machine), tested and read together.
constexpr uint64_t kEachUnit = 0x0001000100010001;

// Whether all four are ASCII digits, by three tests on every unit at once:
// no bits above 0x7F; not above '9' (adding 0x46 sets bit 7 from 0x3A on);
// not below '0' (with bit 7 set, taking 0x30 leaves it set from 0x30 on).
// Once the first holds, no unit carries into the next in the other two.
bool AreFourDigits(uint64_t units) {
    const uint64_t highBits = units & (0xFF80 * kEachUnit);
    const uint64_t aboveNine = (units + 0x46 * kEachUnit) & (0x80 * kEachUnit);
    const uint64_t belowZero =
        ~((units | 0x80 * kEachUnit) - 0x30 * kEachUnit) & (0x80 * kEachUnit);
    return (highBits | aboveNine | belowZero) == 0;
}

// The value of four digits, the first the most significant: pairs of
// neighbours first (units 0 and 2 hold 10 × d0 + d1 and 10 × d2 + d3), then
// the two pairs.
uint32_t FourDigitsValue(uint64_t units) {
    uint64_t digits = units - 0x30 * kEachUnit;
    digits = (digits * 10 + (digits >> 16)) & 0x0000FFFF0000FFFF;
    return static_cast<uint32_t>((digits * 100 + (digits >> 32)) & 0xFFFF);
}

// A text of one to ten ASCII digits and nothing else, as every number the
// dialog shows and the exhaustive check's texts are, read four units at a
// time (row BM_ParseDecimalText/random); empty for any other text. Ten
// digits fit in 64 bits; past 4294967295 the value saturates, as strtoul's.
std::optional<uint32_t> ReadDigitsAlone(std::u16string_view text) {
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    uint64_t magnitude = 0;
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 4 <= text.size(); i += 4) {
            uint64_t units = 0;
            std::memcpy(&units, text.data() + i, sizeof units);
            if (!AreFourDigits(units))
                return std::nullopt;
            magnitude = magnitude * 10000 + FourDigitsValue(units);
        }
    }
    for (; i < text.size(); ++i) {
        if (!IsAsciiDigit(text[i]))
            return std::nullopt;
        magnitude = magnitude * 10 + (Code(text[i]) - '0');
    }
    return static_cast<uint32_t>(std::min<uint64_t>(magnitude, 4294967295u));
}

bool IsAllAscii(std::u16string_view text) {
    for (const char16_t unit : text)
        if (unit >= 0x80)
            return false;
    return true;
}

// Converts the text to the thread's 8-bit code page, then reads the bytes.
// A short text converts into a buffer on the stack; only a longer one takes
// the heap. Kept out of line: inlined, its buffer would give the all-ASCII
// path a stack frame and a stack-protector check (the exhaustive check, row
// BM_ParseDecimalText/random).
[[gnu::noinline]] uint32_t ReadInThreadCodePage(std::u16string_view text) {
    const int length = static_cast<int>(text.size());
    // The UTF-16 unit type of WideCharToMultiByte (wchar_t on Windows): the
    // same code units under another name.
    const auto* wide = reinterpret_cast<const WCHAR*>(text.data());
    const int needed =
        WideCharToMultiByte(CP_THREAD_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
    char shortBytes[64];
    std::string longBytes;
    char* bytes = shortBytes;
    if (needed > static_cast<int>(sizeof shortBytes)) {
        longBytes.resize(static_cast<size_t>(needed));
        bytes = longBytes.data();
    }
    const int written =
        WideCharToMultiByte(CP_THREAD_ACP, 0, wide, length, bytes, needed, nullptr, nullptr);
    return ReadDecimal(std::string_view(bytes, static_cast<size_t>(written))).value;
}

// Every pair of base-36 digits, "00" to "ZZ", indexed by its value. The
// digits are ASCII, which the 8-bit code page and UTF-16 share, so they are
// kept as UTF-16 straight away.
using DigitPair = std::array<char16_t, 2>;
constexpr auto kDigitPairs = [] {
    std::array<DigitPair, size_t{36} * 36> pairs{};
    for (size_t value = 0; value < pairs.size(); ++value)
        pairs[value] = {static_cast<char16_t>(Base36Digits[value / 36]),
                        static_cast<char16_t>(Base36Digits[value % 36])};
    return pairs;
}();

void CopyPair(const DigitPair& pair, char16_t* out) { std::memcpy(out, pair.data(), sizeof pair); }

} // namespace

uint32_t ParseDecimalText(const CString& text) {
    const std::u16string_view units = text.View();
    if (const auto value = ReadDigitsAlone(units))
        return *value;
    // The code page keeps every ASCII code as it is, so an all-ASCII text is
    // the same text after the conversion, and what it reads as stands. The
    // units the reading took are ASCII; only the rest needs a look, which for
    // a text of digits alone is nothing (row BM_ParseDecimalText/random).
    const Reading reading = ReadDecimal(units);
    if (IsAllAscii(units.substr(reading.end)))
        return reading.value;
    return ReadInThreadCodePage(units);
}

CString DecimalToBase36(int64_t value) {
    constexpr uint64_t kSevenDigitSpan = 78364164096u; // 36^7
    constexpr uint32_t kTwoDigitSpan = 36 * 36;
    constexpr uint32_t kFourDigitSpan = kTwoDigitSpan * kTwoDigitSpan;
    // Only the seven low digits are shown: 78364164096 gives 0000000.
    uint64_t shown = value < 0 ? 0 : static_cast<uint64_t>(value);
    if (shown >= kSevenDigitSpan)
        shown %= kSevenDigitSpan;
    // Two digits at a time from a table keeps the chain of divisions short
    // (row BM_DecimalToBase36/random): digits 0-2 come from `high`, 3-6 from `low`.
    const auto high = static_cast<uint32_t>(shown / kFourDigitSpan);
    const auto low = static_cast<uint32_t>(shown % kFourDigitSpan);
    CString text;
    char16_t* const digits = text.GetBufferSetLength(7); // most significant first
    digits[0] = kDigitPairs[high / kTwoDigitSpan][1];
    CopyPair(kDigitPairs[high % kTwoDigitSpan], digits + 1);
    CopyPair(kDigitPairs[low / kTwoDigitSpan], digits + 3);
    CopyPair(kDigitPairs[low % kTwoDigitSpan], digits + 5);
    return text;
}

CString ConvertDecimalTextToBase36(const CString& decimalText) {
    // The 32-bit value widens without sign extension: always 0 to 4294967295.
    return DecimalToBase36(static_cast<int64_t>(ParseDecimalText(decimalText)));
}
