#include "convert/base36.h"

// 36^2 - 1 is "ZZ" in base 36, and back.
int main() {
    const bool there = ConvertDecimalTextToBase36(CString(u"1295")) == CString(u"00000ZZ");
    const bool back = ConvertBase36TextToDecimal(CString(u"ZZ"), 2) == CString(u"1295");
    return there && back ? 0 : 1;
}
