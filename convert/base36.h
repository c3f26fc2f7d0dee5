#pragma once

#include "kit/CString.h"

#include <cstdint>

// The digit alphabet of the whole program: the digit of value d is
// Base36Digits[d]. 36 bytes, no terminator. Lower-case letters are not digits.
inline constexpr char Base36Digits[36] = {
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H',
    'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z'};

// What the base-36 to decimal direction shows for a text holding anything
// but 0-9 and A-Z ("make sure the characters you enter are 0-9 or A-Z").
inline constexpr char16_t Base36ErrorText[] = u"请确保您输入的字符在0--9，A--Z范围";

// Reads a text as an unsigned 32-bit decimal number, the way strtoul does
// with base 10 in the C locale, on 32-bit arithmetic. Every text has a value:
// no number reads as 0, a number past 4294967295 as 4294967295, and a minus
// sign wraps the magnitude ("-1" reads as 4294967295).
uint32_t ParseDecimalText(const CString& text);

// Writes a value as exactly seven base-36 digits, most significant first,
// filled with '0' on the left. Only the seven low digits of a value of 36^7
// or more are kept; a negative value gives "0000000".
CString DecimalToBase36(int64_t value);

// True when each of the first `length` code units of the text is 0-9 or A-Z.
// The empty text passes. `length` is clamped to the text's own length.
bool IsBase36Text(const CString& text, int length);

// The value of the first `length` code units of a text that passed
// IsBase36Text. `length` is clamped to the text's own length.
int64_t Base36ToDecimal(const CString& text, int length);

// The decimal digits of a value, without sign, leading zeros or separators.
// A negative value, which no conversion produces, gives its magnitude.
CString DecimalText(int64_t value);

// The two directions as the dialog runs them: text in, text out.
CString ConvertDecimalTextToBase36(const CString& decimalText);
CString ConvertBase36TextToDecimal(const CString& base36Text, int length);
