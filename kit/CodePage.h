#pragma once

#include <cstdint>

// The code-page conversions between UTF-16 and 8-bit text.
//
// The only code page is the thread's 8-bit code page, CP_THREAD_ACP, which
// on Linux stands for UTF-8: ASCII keeps its codes, every other character
// becomes its UTF-8 bytes, and an unpaired surrogate becomes the default
// character '?'. Both functions follow the usual contract: with an output
// size of 0 they return the size the output needs; otherwise they write at
// most outSize units and return how many they wrote, or 0 when the output
// does not fit (nothing useful is written then). A source length of -1
// means "up to and including the terminating zero".

namespace codepage {

// The number by which Windows names the thread's 8-bit code page.
inline constexpr unsigned kThreadCodePage = 3;

int WideCharToMultiByte(unsigned codePage, unsigned flags, const char16_t* wide, int wideLength,
                        char* out, int outSize, const char* defaultChar, bool* usedDefaultChar);

// Invalid UTF-8 sequences become U+FFFD, one per byte that cannot start or
// continue a sequence.
int MultiByteToWideChar(unsigned codePage, unsigned flags, const char* bytes, int byteLength,
                        char16_t* out, int outSize);

} // namespace codepage
