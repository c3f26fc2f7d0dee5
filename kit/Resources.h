#pragma once

#include "kit/CString.h"
#include "kit/DialogTemplate.h"

#include <span>

// The resources an executable carries, looked up by type and number.

struct StringResource {
    int id;
    WORD language;
    const char16_t* text;
};

struct IconResource {
    int id;
    WORD language;
    const char* path; // an icon file embedded in the executable
};

struct ResourceSet {
    std::span<const DialogTemplate> dialogs;
    std::span<const StringResource> strings;
    std::span<const IconResource> icons;
};

// Defined by the executable's resources (res/), not by the kit: the kit
// finds them the way a program finds the resources linked into it.
const ResourceSet& AfxGetResourceSet();

const DialogTemplate* FindDialogTemplate(int id);
const IconResource* FindIconResource(int id);
// The string's text, or an empty text when no resource holds it.
CString LoadStringResource(int id);
