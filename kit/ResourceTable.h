#pragma once

#include "kit/CString.h"
#include "kit/DialogTemplate.h"

#include <span>

// The resources a program carries, looked up by type and number: linked
// into the executable, or for the page into its loader.

struct StringResource {
    int id;
    WORD language;
    const char16_t* text;
};

struct IconResource {
    int id;
    WORD language;
    // The icon's file name, without folder or extension: where the file is,
    // and in which format, is the lower layer's to know.
    const char* name;
};

struct VersionStringEntry {
    const char16_t* key;
    const char16_t* value;
};

// The version block: fixed file information, one string table, and the
// translation pair.
struct VersionResource {
    int id;
    WORD language;
    WORD fileVersion[4];
    WORD productVersion[4];
    DWORD fileFlagsMask;
    DWORD fileFlags;
    DWORD fileOs;
    DWORD fileType;
    DWORD fileSubtype;
    const char16_t* stringTableKey;
    std::span<const VersionStringEntry> strings;
    WORD translationLanguage;
    WORD translationCodePage;
};

// What the application manifest asks of Windows at start-up (elsewhere, of
// the lower layer).
enum class ExecutionLevel { AsInvoker };
struct ManifestResource {
    int id;
    WORD language;
    bool useVisualStyles; // the desktop's own widget style
    ExecutionLevel executionLevel;
    bool uiAccess;
    bool dpiAware;
};

struct ResourceSet {
    std::span<const DialogTemplate> dialogs;
    std::span<const StringResource> strings;
    std::span<const IconResource> icons;
    const VersionResource* version;
    const ManifestResource* manifest;
    // The id of the program's desktop entry (its file name without
    // ".desktop"), by which docks and Wayland compositors know its windows.
    const char16_t* desktopEntryId;
};

// Defined by the executable's resources (res/), not by the kit: the kit
// finds them the way a program finds the resources linked into it.
const ResourceSet& AfxGetResourceSet();
