#pragma once

#include <string>
#include <string_view>

// A UTF-16 text value, the text type of every window and conversion.
// Lengths are counted in UTF-16 code units, as the edit boxes count them.
// Running out of memory raises std::bad_alloc, which plays the part of the
// platform's memory exception.
class CString {
public:
    CString() = default;
    CString(std::u16string_view text) : m_text(text) {}
    CString(const char16_t* text) : m_text(text ? std::u16string_view(text) : std::u16string_view()) {}

    const char16_t* GetString() const { return m_text.c_str(); }
    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    std::u16string_view View() const { return m_text; }

    friend bool operator==(const CString&, const CString&) = default;

private:
    std::u16string m_text;
};
