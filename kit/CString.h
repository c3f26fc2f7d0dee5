#pragma once

#include <memory>
#include <string>
#include <string_view>

// A UTF-16 text value, the text type of every window and conversion.
// Lengths are counted in UTF-16 code units, as the edit boxes count them.
// Running out of memory raises std::bad_alloc, which plays the part of the
// memory exception of the Windows application kit.
//
// A text of up to 15 units (every text the conversions make, and what the
// dialog's boxes hold) lives inside the object; only a longer one takes a
// heap allocation. A ten-digit decimal text outgrows std::u16string's own
// small buffer (rows BM_DecimalText/random, BM_Direction_Base36ToDecimal/random
// and the exhaustive check).
class CString {
public:
    CString() = default;
    CString(const CString& other) : CString(other.View()) {}
    CString(CString&&) noexcept = default;
    CString& operator=(const CString& other) { return *this = CString(other); }
    CString& operator=(CString&&) noexcept = default;
    CString(std::u16string_view text) { Assign(text); }
    CString(const char16_t* text) {
        if (text)
            Assign(text);
    }

    const char16_t* GetString() const { return IsShort() ? m_short : m_long->c_str(); }
    int GetLength() const { return IsShort() ? m_shortLength : static_cast<int>(m_long->size()); }
    bool IsEmpty() const { return GetLength() == 0; }
    std::u16string_view View() const {
        return std::u16string_view(GetString(), static_cast<size_t>(GetLength()));
    }

    friend bool operator==(const CString& a, const CString& b) { return a.View() == b.View(); }

private:
    static constexpr size_t kShortCapacity = 15;

    // No long text (also what a move leaves behind): the short buffer holds
    // the text.
    bool IsShort() const { return !m_long; }
    void Assign(std::u16string_view text) {
        if (text.size() > kShortCapacity) {
            m_long = std::make_unique<std::u16string>(text);
            return;
        }
        m_shortLength = static_cast<int>(text.size());
        // Slot by slot, each a unit: the conversions write their digits just
        // before, and a block copy would read them in wider pieces than they
        // were written, which waits until the writes reach the cache
        // (row BM_DecimalToBase36/random).
        // GCC 12 warns here, wrongly, when a shorter literal is inlined: the
        // test against text.size() keeps every read inside the text.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
        for (size_t i = 0; i < kShortCapacity; ++i)
            if (i < text.size())
                m_short[i] = text[i]; // the rest stays zero
#pragma GCC diagnostic pop
    }

    // A pointer rather than the string itself keeps the object at 48 bytes:
    // rows over 65,536 texts stream through them (BM_Base36ToDecimal/random).
    std::unique_ptr<std::u16string> m_long;    // a text of more than kShortCapacity units
    int m_shortLength = 0;                     // otherwise its length,
    char16_t m_short[kShortCapacity + 1] = {}; // and the text, zero-terminated
};
