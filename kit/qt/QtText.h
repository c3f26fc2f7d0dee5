#pragma once

#include "kit/CString.h"

#include <QString>

#include <string_view>

// CString and QString hold the same UTF-16 code units.
inline QString ToQString(const CString& text) {
    return QString(reinterpret_cast<const QChar*>(text.GetString()), text.GetLength());
}

// The units of a QString, without a copy.
inline std::u16string_view Utf16Of(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}

inline QString ToQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

inline CString FromQString(const QString& text) { return CString(Utf16Of(text)); }
