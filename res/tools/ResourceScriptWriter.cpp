// Writes the program's resources as a resource script for windres, from the
// same data the Qt program is built with: the dialog templates, the string
// table, the icon, the version block and the manifest, which goes into a file
// of its own that the script names. The script is UTF-8 (code page 65001).
// Usage: resource_script_writer OUT.rc OUT.manifest ICON.ico PROCESSOR_ARCHITECTURE
// where the architecture is the manifest's name for the exe's processor
// ("amd64" for x86-64): Windows binds the common controls only to a
// dependency that names the process's own.

#include "kit/CodePage.h"
#include "kit/ResourceTable.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// The text in UTF-8, by the kit's own code-page conversion (the thread's
// code page is UTF-8 there). A resource text is whole UTF-16: an unpaired
// surrogate is a fault of the data, not a character to replace.
std::string Utf8(std::u16string_view text) {
    const int length = static_cast<int>(text.size());
    if (length == 0)
        return {};
    std::string out(
        static_cast<size_t>(codepage::WideCharToMultiByte(codepage::kThreadCodePage, 0, text.data(),
                                                          length, nullptr, 0, nullptr, nullptr)),
        '\0');
    bool replaced = false;
    codepage::WideCharToMultiByte(codepage::kThreadCodePage, 0, text.data(), length, out.data(),
                                  static_cast<int>(out.size()), nullptr, &replaced);
    if (replaced)
        throw std::runtime_error("a resource text holds an unpaired surrogate");
    return out;
}

// A string literal of the script: backslashes escaped, quotes doubled.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '"')
            out += "\"\"";
        else
            out += c;
    }
    return out + '"';
}

std::string Quoted(std::u16string_view text) { return Quoted(Utf8(text)); }

std::string Hex(unsigned long value, int digits = 8) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*lX", digits, value);
    return text;
}

// A predefined window class, by the ordinal the dialog manager knows it by
// (windres would store a class name as a text).
const char* ClassOrdinal(ControlClass kind) {
    switch (kind) {
    case ControlClass::Button:
        return "0x0080";
    case ControlClass::Edit:
        return "0x0081";
    case ControlClass::Static:
        return "0x0082";
    }
    throw std::runtime_error("unknown control class");
}

// A LANGUAGE statement wherever the language changes: the primary language
// is the low ten bits of the language id, the sublanguage the rest.
class LanguageTracker {
public:
    void Switch(std::ostream& out, WORD language) {
        if (language == m_current)
            return;
        m_current = language;
        out << "LANGUAGE " << Hex(language & 0x3FF, 2) << ", " << Hex(language >> 10, 2) << "\n\n";
    }

private:
    int m_current = -1;
};

void WriteDialog(std::ostream& out, const DialogTemplate& dialog) {
    out << dialog.id << " DIALOGEX " << dialog.x << ", " << dialog.y << ", " << dialog.width << ", "
        << dialog.height << "\n";
    out << "STYLE " << Hex(dialog.style) << "\n";
    out << "EXSTYLE " << Hex(dialog.extendedStyle) << "\n";
    out << "CAPTION " << Quoted(dialog.caption) << "\n";
    out << "FONT " << dialog.fontPointSize << ", " << Quoted(dialog.fontName) << ", "
        << dialog.fontWeight << ", " << (dialog.fontItalic ? 1 : 0) << ", " << dialog.fontCharset
        << "\n";
    out << "BEGIN\n";
    for (const DialogControl& control : dialog.controls) {
        // A picture control names its image by number instead of a text.
        const std::string text =
            control.iconId ? std::to_string(control.iconId) : Quoted(control.text);
        out << "  CONTROL " << text << ", " << control.id << ", " << ClassOrdinal(control.kind)
            << ", " << Hex(control.style) << ", " << control.x << ", " << control.y << ", "
            << control.width << ", " << control.height << ", " << Hex(control.extendedStyle)
            << "\n";
    }
    out << "END\n\n";
}

void WriteStrings(std::ostream& out, const StringResource& string) {
    out << "STRINGTABLE\nBEGIN\n  " << string.id << ", " << Quoted(string.text) << "\nEND\n\n";
}

std::string Version(const WORD (&parts)[4]) {
    return std::to_string(parts[0]) + ", " + std::to_string(parts[1]) + ", " +
           std::to_string(parts[2]) + ", " + std::to_string(parts[3]);
}

void WriteVersion(std::ostream& out, const VersionResource& version) {
    out << version.id << " VERSIONINFO\n";
    out << "FILEVERSION " << Version(version.fileVersion) << "\n";
    out << "PRODUCTVERSION " << Version(version.productVersion) << "\n";
    out << "FILEFLAGSMASK " << Hex(version.fileFlagsMask) << "\n";
    out << "FILEFLAGS " << Hex(version.fileFlags) << "\n";
    out << "FILEOS " << Hex(version.fileOs) << "\n";
    out << "FILETYPE " << Hex(version.fileType) << "\n";
    out << "FILESUBTYPE " << Hex(version.fileSubtype) << "\n";
    out << "BEGIN\n  BLOCK \"StringFileInfo\"\n  BEGIN\n";
    out << "    BLOCK " << Quoted(version.stringTableKey) << "\n    BEGIN\n";
    for (const VersionStringEntry& entry : version.strings)
        out << "      VALUE " << Quoted(entry.key) << ", " << Quoted(entry.value) << "\n";
    out << "    END\n  END\n  BLOCK \"VarFileInfo\"\n  BEGIN\n";
    out << "    VALUE \"Translation\", " << Hex(version.translationLanguage, 4) << ", "
        << Hex(version.translationCodePage, 4) << "\n";
    out << "  END\nEND\n\n";
}

// The manifest's three parts, in order: the common-controls dependency (the
// Windows' own widget style), the execution level, the DPI setting.
std::string Manifest(const ManifestResource& manifest, const std::string& architecture) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\n";
    if (manifest.useVisualStyles)
        out << "  <dependency>\n"
               "    <dependentAssembly>\n"
               "      <assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\""
               " version=\"6.0.0.0\" processorArchitecture=\""
            << architecture
            << "\" publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/>\n"
               "    </dependentAssembly>\n"
               "  </dependency>\n";
    const char* level = manifest.executionLevel == ExecutionLevel::AsInvoker ? "asInvoker" : "";
    out << "  <trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v3\">\n"
           "    <security>\n"
           "      <requestedPrivileges>\n"
           "        <requestedExecutionLevel level=\""
        << level << "\" uiAccess=\"" << (manifest.uiAccess ? "true" : "false")
        << "\"/>\n"
           "      </requestedPrivileges>\n"
           "    </security>\n"
           "  </trustInfo>\n"
           "  <application xmlns=\"urn:schemas-microsoft-com:asm.v3\">\n"
           "    <windowsSettings>\n"
           "      <dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">"
        << (manifest.dpiAware ? "true" : "false")
        << "</dpiAware>\n"
           "    </windowsSettings>\n"
           "  </application>\n"
           "</assembly>\n";
    return out.str();
}

constexpr int kManifestType = 24; // RT_MANIFEST

std::string Script(const ResourceSet& resources, const std::string& manifestFile,
                   const std::string& iconFile) {
    if (resources.icons.size() != 1)
        throw std::runtime_error("expected exactly one icon");
    std::ostringstream out;
    out << "// Generated by resource_script_writer from res/; do not edit.\n"
           "#pragma code_page(65001)\n\n";
    LanguageTracker language;
    for (const DialogTemplate& dialog : resources.dialogs) {
        language.Switch(out, dialog.language);
        WriteDialog(out, dialog);
    }
    for (const StringResource& string : resources.strings) {
        language.Switch(out, string.language);
        WriteStrings(out, string);
    }
    const IconResource& icon = resources.icons.front();
    language.Switch(out, icon.language);
    out << icon.id << " ICON " << Quoted(iconFile) << "\n\n";
    language.Switch(out, resources.version->language);
    WriteVersion(out, *resources.version);
    language.Switch(out, resources.manifest->language);
    out << resources.manifest->id << " " << kManifestType << " " << Quoted(manifestFile) << "\n";
    return out.str();
}

void WriteFile(const char* path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file.flush())
        throw std::runtime_error(std::string("cannot write ") + path);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s OUT.rc OUT.manifest ICON.ico PROCESSOR_ARCHITECTURE\n",
                     argv[0]);
        return 2;
    }
    try {
        const ResourceSet& resources = AfxGetResourceSet();
        WriteFile(argv[2], Manifest(*resources.manifest, argv[4]));
        WriteFile(argv[1], Script(resources, argv[2], argv[3]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "resource_script_writer: %s\n", error.what());
        return 1;
    }
    return 0;
}
