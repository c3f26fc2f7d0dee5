// Writes the numbers that the page's JavaScript shares with C++ as an
// Emscripten JS library object, DomContract, read from the headers that
// define them: the Windows messages, commands and styles of
// kit/PlatformTypes.h, and the page's own control kinds, control flags and
// message-box signs of kit/web/Dom.h. The build compiles it with the build
// machine's compiler and runs it; a name that is missing from the headers
// fails the build here. Usage: dom_contract_writer OUTPUT.js

#include "kit/PlatformTypes.h"
#include "kit/web/Dom.h"

#include <cstdio>

namespace {

void Write(std::FILE* out, const char* name, unsigned long value) {
    std::fprintf(out, "        %s: 0x%lX,\n", name, value);
}

} // namespace

// The JavaScript name is the C++ name, written once here.
#define QUANDREL_WIN32(name) Write(out, #name, name)
#define QUANDREL_DOM(name) Write(out, #name, dom::name)

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.js\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Written by the build (kit/web/tools/DomContractWriter.cpp) from\n"
                      "// kit/PlatformTypes.h and kit/web/Dom.h: edit those, not this.\n\n"
                      "mergeInto(LibraryManager.library, {\n"
                      "    $DomContract: {\n");
    QUANDREL_WIN32(WM_COMMAND);
    QUANDREL_WIN32(WM_SYSCOMMAND);
    QUANDREL_WIN32(SC_CLOSE);
    QUANDREL_WIN32(SC_MINIMIZE);
    QUANDREL_WIN32(SC_RESTORE);
    QUANDREL_WIN32(ID_HELP);
    QUANDREL_WIN32(IDOK);
    QUANDREL_WIN32(IDCANCEL);
    QUANDREL_WIN32(MF_GRAYED);
    QUANDREL_WIN32(MF_SEPARATOR);
    QUANDREL_DOM(kPushButton);
    QUANDREL_DOM(kEditBox);
    QUANDREL_DOM(kStaticText);
    QUANDREL_DOM(kStaticIcon);
    QUANDREL_DOM(kDefaultButton);
    QUANDREL_DOM(kDigitsOnly);
    QUANDREL_DOM(kRightAligned);
    QUANDREL_DOM(kReadOnly);
    QUANDREL_DOM(kBorder);
    QUANDREL_DOM(kCentredText);
    QUANDREL_DOM(kTabStop);
    QUANDREL_DOM(kDisabled);
    QUANDREL_DOM(kHidden);
    QUANDREL_DOM(kMinimiseBox);
    QUANDREL_DOM(kCloseBox);
    QUANDREL_DOM(kErrorSign);
    QUANDREL_DOM(kExclamationSign);
    std::fprintf(out, "    },\n});\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
