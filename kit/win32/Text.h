#pragma once

#include "kit/CString.h"
#include "kit/PlatformTypes.h"

#include <string>

// CString and the Win32 API's wide strings hold the same UTF-16 code units.
inline const wchar_t* WideText(const CString& text) {
    return reinterpret_cast<const wchar_t*>(text.GetString());
}

inline CString FromWide(const wchar_t* text, size_t length) {
    return CString(std::u16string_view(reinterpret_cast<const char16_t*>(text), length));
}

inline CString FromWide(const std::wstring& text) { return FromWide(text.data(), text.size()); }
