#pragma once

#include <algorithm>
#include <cstring>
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

    // Makes the text `length` units long (a negative length counts as 0),
    // keeping as many of its first units as it had, with zeros after them,
    // and returns its units to write in place. The conversions write their
    // digits straight into the text this way, with no copy (rows
    // BM_DecimalToBase36/random and BM_DecimalText/random).
    char16_t* GetBufferSetLength(int length) {
        const size_t size = length > 0 ? static_cast<size_t>(length) : 0;
        if (size > kShortCapacity || m_long)
            return SetLongLength(size);
        if (size < static_cast<size_t>(m_shortLength))
            std::fill(m_short + size, m_short + m_shortLength, u'\0');
        m_shortLength = static_cast<int>(size);
        return m_short;
    }

    friend bool operator==(const CString& a, const CString& b) {
        // A short text's buffer is zero past its end, so two short texts of
        // one length are equal when their buffers are: comparisons of fixed
        // size rather than a loop over the units (the exhaustive check). Up
        // to eight units the second half is zero in both, so the first half
        // decides (the seven base-36 digits).
        if (!a.m_long && !b.m_long) {
            constexpr size_t kHalf = sizeof a.m_short / 2;
            constexpr int kHalfUnits = kHalf / sizeof(char16_t);
            return a.m_shortLength == b.m_shortLength &&
                   std::memcmp(a.m_short, b.m_short, kHalf) == 0 &&
                   (a.m_shortLength <= kHalfUnits ||
                    std::memcmp(a.m_short + kHalfUnits, b.m_short + kHalfUnits, kHalf) == 0);
        }
        return a.View() == b.View();
    }

private:
    static constexpr size_t kShortCapacity = 15;

    // No long text (also what a move leaves behind): the short buffer holds
    // the text. A long text always has more than kShortCapacity units.
    bool IsShort() const { return !m_long; }
    // Only for a new object, whose short buffer is still all zero.
    void Assign(std::u16string_view text) {
        if (text.size() > kShortCapacity) {
            AssignLong(text);
            return;
        }
        m_shortLength = static_cast<int>(text.size());
        text.copy(m_short, text.size()); // the rest stays zero
    }
    // The heap's paths, out of line: inlined, they would give every function
    // that makes a short text a stack frame for them (the exhaustive check).
    void AssignLong(std::u16string_view text);
    char16_t* SetLongLength(size_t size);

    // A pointer rather than the string itself keeps the object at 48 bytes:
    // rows over 65,536 texts stream through them (BM_Base36ToDecimal/random).
    std::unique_ptr<std::u16string> m_long;    // a text of more than kShortCapacity units
    int m_shortLength = 0;                     // otherwise its length,
    char16_t m_short[kShortCapacity + 1] = {}; // and the text, zero-terminated
};
