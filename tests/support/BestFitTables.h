#pragma once

// What Windows' code pages make of the UTF-16 units outside ASCII that
// matter to a decimal reading: the units that WideCharToMultiByte (flags 0,
// so best fit included) turns into white space, a sign or a digit. Each of
// them becomes that one byte; every other unit outside ASCII becomes bytes
// that end a number ('?', a byte above 0x7F, or a lead byte).
//
// Measured under Wine 8.0 by converting each unit from U+0080 to U+FFFF on
// its own to each code page and keeping those whose first byte is one of
// " \t\n\v\f\r+-0123456789".

namespace model {

struct BestFit {
    char16_t unit;
    char ascii;
};

// Code page 936 (Simplified Chinese) has the full-width forms itself; only
// the Latin-1 superscripts and the soft hyphen fall back.
inline constexpr BestFit kBestFit936[] = {
    {0x00AD, '-'},
    {0x00B2, '2'},
    {0x00B3, '3'},
    {0x00B9, '1'},
};

// Code page 1252 (Western) has the Latin-1 superscripts and the soft hyphen
// as bytes of their own; the other super- and subscripts, the full-width
// forms, the wide spaces, dashes and box drawings fall back. U+221E
// (infinity) becomes '8'.
inline constexpr BestFit kBestFit1252[] = {
    {0x2000, ' '}, {0x2001, ' '}, {0x2002, ' '}, {0x2003, ' '}, {0x2004, ' '}, {0x2005, ' '},
    {0x2006, ' '}, {0x2010, '-'}, {0x2011, '-'}, {0x2074, '4'}, {0x2075, '5'}, {0x2076, '6'},
    {0x2077, '7'}, {0x2078, '8'}, {0x2080, '0'}, {0x2081, '1'}, {0x2082, '2'}, {0x2083, '3'},
    {0x2084, '4'}, {0x2085, '5'}, {0x2086, '6'}, {0x2087, '7'}, {0x2088, '8'}, {0x2089, '9'},
    {0x2212, '-'}, {0x221E, '8'}, {0x2500, '-'}, {0x250C, '+'}, {0x2510, '+'}, {0x2514, '+'},
    {0x2518, '+'}, {0x251C, '+'}, {0x252C, '-'}, {0x2534, '-'}, {0x253C, '+'}, {0x2550, '-'},
    {0x2552, '+'}, {0x2553, '+'}, {0x2554, '+'}, {0x2555, '+'}, {0x2556, '+'}, {0x2557, '+'},
    {0x2558, '+'}, {0x2559, '+'}, {0x255A, '+'}, {0x255B, '+'}, {0x255C, '+'}, {0x255D, '+'},
    {0x2564, '-'}, {0x2565, '-'}, {0x2566, '-'}, {0x2567, '-'}, {0x2568, '-'}, {0x2569, '-'},
    {0x256A, '+'}, {0x256B, '+'}, {0x256C, '+'}, {0x3000, ' '}, {0xFF0B, '+'}, {0xFF0D, '-'},
    {0xFF10, '0'}, {0xFF11, '1'}, {0xFF12, '2'}, {0xFF13, '3'}, {0xFF14, '4'}, {0xFF15, '5'},
    {0xFF16, '6'}, {0xFF17, '7'}, {0xFF18, '8'}, {0xFF19, '9'},
};

} // namespace model
