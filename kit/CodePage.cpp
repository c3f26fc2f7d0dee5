#include "kit/CodePage.h"

#include <climits>
#include <type_traits>

namespace {

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The number of units to convert: the given length, or with -1 the text up
// to and including its terminating zero.
template <typename Unit> int SourceLength(const Unit* text, int length) {
    if (length >= 0)
        return length;
    int count = 0;
    while (text[count] != 0)
        ++count;
    return count + 1;
}

// Writes units into a caller's buffer, or only counts them when the buffer
// has size 0. Remembers when the buffer was too small.
template <typename Unit> class Sink {
public:
    Sink(Unit* out, int size) : m_out(out), m_size(size) {}

    void Put(Unit unit) {
        if (m_count == INT_MAX) { // the result would not fit in an int
            m_overflow = true;
            return;
        }
        if (m_size != 0) {
            if (m_count >= m_size) {
                m_overflow = true;
                return;
            }
            m_out[m_count] = unit;
        }
        ++m_count;
    }
    // A run of ASCII codes, the same in both encodings: one test of the
    // room for all of them, then a plain copy (or only the count).
    template <typename Source> void PutAscii(const Source* units, int count) {
        if (count > INT_MAX - m_count || (m_size != 0 && count > m_size - m_count)) {
            m_overflow = true; // nothing useful is written then
            return;
        }
        if (m_size != 0)
            for (int k = 0; k < count; ++k)
                m_out[m_count + k] = static_cast<Unit>(units[k]);
        m_count += count;
    }
    int Result() const { return m_overflow ? 0 : m_count; }

private:
    Unit* m_out;
    int m_size;
    int m_count = 0;
    bool m_overflow = false;
};

void PutUtf8(Sink<char>& sink, char32_t codePoint) {
    if (codePoint < 0x80) {
        sink.Put(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        sink.Put(static_cast<char>(0xC0 | (codePoint >> 6)));
        sink.Put(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        sink.Put(static_cast<char>(0xE0 | (codePoint >> 12)));
        sink.Put(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        sink.Put(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        sink.Put(static_cast<char>(0xF0 | (codePoint >> 18)));
        sink.Put(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        sink.Put(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        sink.Put(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

void PutUtf16(Sink<char16_t>& sink, char32_t codePoint) {
    if (codePoint < 0x10000) {
        sink.Put(static_cast<char16_t>(codePoint));
    } else {
        codePoint -= 0x10000;
        sink.Put(static_cast<char16_t>(0xD800 | (codePoint >> 10)));
        sink.Put(static_cast<char16_t>(0xDC00 | (codePoint & 0x3FF)));
    }
}

// The number of ASCII units from text[i] on, up to `length`.
template <typename Unit> int AsciiRun(const Unit* text, int i, int length) {
    int end = i;
    while (end < length && static_cast<std::make_unsigned_t<Unit>>(text[end]) < 0x80)
        ++end;
    return end - i;
}

// Decodes one UTF-8 sequence at bytes[i]. Returns the code point and moves i
// past it; an invalid or cut-off sequence gives U+FFFD and moves one byte.
char32_t DecodeUtf8(const unsigned char* bytes, int length, int& i) {
    const unsigned char lead = bytes[i];
    int extra = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, codePoint = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, codePoint = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + extra >= length) { // cut off at the end of the text
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = bytes[i + k];
        if ((next & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF || IsHighSurrogate(codePoint) ||
        IsLowSurrogate(codePoint)) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return codePoint;
}

} // namespace

namespace codepage {

int WideCharToMultiByte(unsigned codePage, unsigned /*flags*/, const char16_t* wide, int wideLength,
                        char* out, int outSize, const char* defaultChar, bool* usedDefaultChar) {
    if (usedDefaultChar)
        *usedDefaultChar = false;
    if (codePage != kThreadCodePage || wide == nullptr || outSize < 0 || (outSize > 0 && !out))
        return 0;
    const int length = SourceLength(wide, wideLength);
    const char replacement = defaultChar ? *defaultChar : '?';
    Sink<char> sink(out, outSize);
    for (int i = 0; i < length; ++i) {
        const char32_t unit = wide[i];
        if (unit < 0x80) {
            const int run = AsciiRun(wide, i, length);
            sink.PutAscii(wide + i, run);
            i += run - 1;
        } else if (IsHighSurrogate(unit) && i + 1 < length && IsLowSurrogate(wide[i + 1])) {
            PutUtf8(sink, 0x10000 + ((unit - 0xD800) << 10) + (wide[i + 1] - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            sink.Put(replacement);
            if (usedDefaultChar)
                *usedDefaultChar = true;
        } else {
            PutUtf8(sink, unit);
        }
    }
    return sink.Result();
}

int MultiByteToWideChar(unsigned codePage, unsigned /*flags*/, const char* bytes, int byteLength,
                        char16_t* out, int outSize) {
    if (codePage != kThreadCodePage || bytes == nullptr || outSize < 0 || (outSize > 0 && !out))
        return 0;
    const int length = SourceLength(bytes, byteLength);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes);
    Sink<char16_t> sink(out, outSize);
    for (int i = 0; i < length;) {
        const int run = AsciiRun(data, i, length);
        if (run > 0) {
            sink.PutAscii(data + i, run);
            i += run;
        } else {
            PutUtf16(sink, DecodeUtf8(data, length, i));
        }
    }
    return sink.Result();
}

} // namespace codepage
