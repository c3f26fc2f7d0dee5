#include "convert/base36.h"

#include "kit/CodePage.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {

bool IsCLocaleSpace(char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }
bool IsAsciiDigit(char byte) { return byte >= '0' && byte <= '9'; }

// The strtoul reading (base 10, C locale) written out on 32-bit arithmetic:
// white space, one optional sign, then digits up to the first non-digit.
// A magnitude past 4294967295 saturates, and only then is the minus sign
// applied: "-99999999999" reads as 1, "-1" as 4294967295.
uint32_t ReadDecimalBytes(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size() && IsCLocaleSpace(bytes[i]))
        ++i;
    bool negative = false;
    if (i < bytes.size() && (bytes[i] == '-' || bytes[i] == '+')) {
        negative = bytes[i] == '-';
        ++i;
    }
    // Nine digits always fit in 32 bits, so only the later ones are checked.
    uint32_t magnitude = 0;
    const size_t uncheckedEnd = std::min(bytes.size(), i + 9);
    for (; i < uncheckedEnd && IsAsciiDigit(bytes[i]); ++i)
        magnitude = magnitude * 10 + static_cast<uint32_t>(bytes[i] - '0');
    for (; i < bytes.size() && IsAsciiDigit(bytes[i]); ++i) {
        const uint32_t digit = static_cast<uint32_t>(bytes[i] - '0');
        if (magnitude > 429496729u || (magnitude == 429496729u && digit > 5)) {
            magnitude = 4294967295u;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    return negative ? 0u - magnitude : magnitude;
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

void CopyPair(const DigitPair& pair, char16_t* out) {
    out[0] = pair[0];
    out[1] = pair[1];
}

} // namespace

uint32_t ParseDecimalText(const CString& text) {
    const int length = text.GetLength();
    if (length == 0)
        return 0;
    // A UTF-16 code unit takes at most three UTF-8 bytes, so a short text
    // (the box holds ten units) converts into a buffer on the stack.
    constexpr int kSmall = 64;
    if (length <= kSmall / 3) {
        char bytes[kSmall];
        const int written = WideCharToMultiByte(CP_THREAD_ACP, 0, text.GetString(), length, bytes,
                                                kSmall, nullptr, nullptr);
        return ReadDecimalBytes(std::string_view(bytes, static_cast<size_t>(written)));
    }
    const int needed =
        WideCharToMultiByte(CP_THREAD_ACP, 0, text.GetString(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(needed), '\0');
    const int written = WideCharToMultiByte(CP_THREAD_ACP, 0, text.GetString(), length, bytes.data(),
                                            needed, nullptr, nullptr);
    return ReadDecimalBytes(std::string_view(bytes.data(), static_cast<size_t>(written)));
}

CString DecimalToBase36(int64_t value) {
    constexpr uint64_t kSevenDigitSpan = 78364164096u; // 36^7
    constexpr uint32_t kTwoDigitSpan = 36 * 36;
    constexpr uint32_t kFourDigitSpan = kTwoDigitSpan * kTwoDigitSpan;
    // Only the seven low digits are shown: 78364164096 gives 0000000.
    uint64_t shown = value < 0 ? 0 : static_cast<uint64_t>(value);
    if (shown >= kSevenDigitSpan)
        shown %= kSevenDigitSpan;
    // Two digits at a time from a table keeps the chain of divisions short:
    // digits 0-2 come from `high`, digits 3-6 from `low`.
    const auto high = static_cast<uint32_t>(shown / kFourDigitSpan);
    const auto low = static_cast<uint32_t>(shown % kFourDigitSpan);
    char16_t digits[7]; // most significant first
    digits[0] = kDigitPairs[high / kTwoDigitSpan][1];
    CopyPair(kDigitPairs[high % kTwoDigitSpan], digits + 1);
    CopyPair(kDigitPairs[low / kTwoDigitSpan], digits + 3);
    CopyPair(kDigitPairs[low % kTwoDigitSpan], digits + 5);
    return CString(std::u16string_view(digits, 7));
}

CString ConvertDecimalTextToBase36(const CString& decimalText) {
    // The 32-bit value widens without sign extension: always 0 to 4294967295.
    return DecimalToBase36(static_cast<int64_t>(ParseDecimalText(decimalText)));
}
