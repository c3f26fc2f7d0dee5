// Feeds arbitrary UTF-16 text (and the same bytes as 8-bit text) through
// both directions and the code-page layer, and compares the results with the
// independent model. Any difference aborts, which libFuzzer reports.

#include "convert/base36.h"
#include "kit/CodePage.h"
#include "tests/support/ConversionModel.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

void CheckDecimalDirection(const CString& text) {
    const uint32_t value = ParseDecimalText(text);
    Check(value == model::ReadDecimal(text.View(), model::kUtf8));
    const CString base36 = ConvertDecimalTextToBase36(text);
    Check(base36.View() == model::Base36Seven(value));
    // The seven digits always convert back to the decimal text of the value.
    Check(ConvertBase36TextToDecimal(base36, 7).View() == model::DecimalText(value));
}

void CheckBase36Direction(const CString& text) {
    const bool valid = model::IsBase36(text.View());
    Check(IsBase36Text(text, text.GetLength()) == valid);
    const CString result = ConvertBase36TextToDecimal(text, text.GetLength());
    if (!valid)
        Check(result == CString(Base36ErrorText));
    else if (text.GetLength() <= 12)
        Check(result.View() == model::DecimalText(model::Base36Value(text.View())));
    else
        Check(!result.IsEmpty() && result.GetLength() <= 19);
}

void CheckBytesRoundTrip(const char* bytes, int length) {
    const int wideLength =
        codepage::MultiByteToWideChar(codepage::kThreadCodePage, 0, bytes, length, nullptr, 0);
    std::u16string wide(static_cast<size_t>(wideLength), u'\0');
    Check(codepage::MultiByteToWideChar(codepage::kThreadCodePage, 0, bytes, length, wide.data(),
                                        wideLength) == wideLength);
    const int byteLength = codepage::WideCharToMultiByte(codepage::kThreadCodePage, 0, wide.data(),
                                                         wideLength, nullptr, 0, nullptr, nullptr);
    std::string back(static_cast<size_t>(byteLength), '\0');
    Check(codepage::WideCharToMultiByte(codepage::kThreadCodePage, 0, wide.data(), wideLength,
                                        back.data(), byteLength, nullptr, nullptr) == byteLength);
    // Valid UTF-8 comes back unchanged; invalid bytes were replaced.
    if (wide.find(u'\uFFFD') == std::u16string::npos)
        Check(back == std::string(bytes, static_cast<size_t>(length)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    const CString text(units);
    CheckDecimalDirection(text);
    CheckBase36Direction(text);
    // The same bytes read one per character, so ASCII-rich inputs are common.
    const CString narrow(std::u16string(data, data + size));
    CheckDecimalDirection(narrow);
    CheckBase36Direction(narrow);
    CheckBytesRoundTrip(reinterpret_cast<const char*>(data), static_cast<int>(size));
    return 0;
}
