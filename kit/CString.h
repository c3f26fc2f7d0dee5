#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// A UTF-16 text value, the text type of every window and conversion.
// Lengths are counted in UTF-16 code units, as the edit boxes count them.
// Running out of memory raises std::bad_alloc, which plays the part of the
// platform's memory exception.
//
// A text of up to 15 units (every text the conversions make, and what the
// dialog's boxes hold) lives inside the object; only a longer one takes a
// heap allocation. Rows BM_ParseDecimalText/BM_DecimalToBase36 and the
// exhaustive check pay for it: a ten-digit decimal text outgrows the small
// buffer of std::u16string.
class CString {
public:
    CString() = default;
    CString(std::u16string_view text) { Assign(text); }
    CString(const char16_t* text) {
        if (text)
            Assign(text);
    }

    const char16_t* GetString() const { return IsShort() ? m_short : m_long.c_str(); }
    int GetLength() const { return m_length; }
    bool IsEmpty() const { return m_length == 0; }
    std::u16string_view View() const {
        return std::u16string_view(GetString(), static_cast<size_t>(m_length));
    }

    friend bool operator==(const CString& a, const CString& b) { return a.View() == b.View(); }

private:
    static constexpr int kShortCapacity = 15;

    bool IsShort() const { return m_length <= kShortCapacity; }
    void Assign(std::u16string_view text) {
        m_length = static_cast<int>(text.size());
        if (IsShort())
            std::copy(text.begin(), text.end(), m_short); // the rest stays zero
        else
            m_long = text;
    }

    int m_length = 0;
    char16_t m_short[kShortCapacity + 1] = {}; // zero-terminated
    std::u16string m_long;                     // only for texts past kShortCapacity
};
