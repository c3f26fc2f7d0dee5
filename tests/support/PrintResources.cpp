// Prints the program's dialog templates, string table and the conversion's
// error text as one JSON object, so that the end-to-end scripts click where
// the templates put each control and expect the program's own texts.
//
// {"dialogs": {"102": {"caption": ..., "style": ..., "width": ..., "height": ...,
//                      "controls": [{"id": ..., "class": ..., "text": ...,
//                                    "accessibleName": ..., "iconId": ...,
//                                    "x": ..., "y": ..., "width": ..., "height": ...}]}},
//  "strings": {"101": ...}, "base36ErrorText": ...}

#include "convert/base36.h"
#include "kit/CodePage.h"
#include "kit/ResourceTable.h"
#include "tests/support/JsonString.h"

#include <iostream>
#include <string>

namespace {

std::string Utf8(const char16_t* text) {
    if (!text || !*text)
        return {};
    const int size = WideCharToMultiByte(CP_THREAD_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_THREAD_ACP, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.pop_back(); // the terminating zero
    return bytes;
}

std::string Quoted(const char16_t* text) { return JsonString(Utf8(text)); }

const char* ClassName(ControlClass kind) {
    switch (kind) {
    case ControlClass::Button:
        return "Button";
    case ControlClass::Edit:
        return "Edit";
    case ControlClass::Static:
        return "Static";
    }
    return "";
}

// Prints each item with `print`, the items apart by `separator`.
template <typename Items, typename Print>
void PrintEach(const Items& items, const char* separator, Print print) {
    const char* before = "";
    for (const auto& item : items) {
        std::cout << before;
        print(item);
        before = separator;
    }
}

void PrintControl(const DialogControl& control) {
    std::cout << "{\"id\": " << control.id << ", \"class\": \"" << ClassName(control.kind)
              << "\", \"text\": " << Quoted(control.text)
              << ", \"accessibleName\": " << Quoted(control.accessibleName)
              << ", \"iconId\": " << control.iconId << ", \"x\": " << control.x
              << ", \"y\": " << control.y << ", \"width\": " << control.width
              << ", \"height\": " << control.height << "}";
}

void PrintDialog(const DialogTemplate& dialog) {
    std::cout << "\"" << dialog.id << "\": {\"caption\": " << Quoted(dialog.caption)
              << ", \"style\": " << dialog.style << ", \"width\": " << dialog.width
              << ", \"height\": " << dialog.height << ", \"controls\": [\n    ";
    PrintEach(dialog.controls, ",\n    ", PrintControl);
    std::cout << "]}";
}

void PrintString(const StringResource& string) {
    std::cout << "\"" << string.id << "\": " << Quoted(string.text);
}

} // namespace

int main() {
    const ResourceSet& resources = AfxGetResourceSet();
    std::cout << "{\"dialogs\": {\n  ";
    PrintEach(resources.dialogs, ",\n  ", PrintDialog);
    std::cout << "},\n\"strings\": {";
    PrintEach(resources.strings, ", ", PrintString);
    std::cout << "},\n\"base36ErrorText\": " << Quoted(Base36ErrorText) << "}\n";
    return 0;
}
