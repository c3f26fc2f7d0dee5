#pragma once

#include "kit/CString.h"

#include <QString>

// CString and QString hold the same UTF-16 code units.
inline QString ToQString(const CString& text) {
    return QString(reinterpret_cast<const QChar*>(text.GetString()), text.GetLength());
}

inline CString FromQString(const QString& text) {
    return CString(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                       static_cast<size_t>(text.size())));
}
