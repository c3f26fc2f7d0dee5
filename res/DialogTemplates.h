#pragma once

#include "kit/ResourceTable.h"
#include "res/VersionInfo.h"

// The program's two dialog templates, in the language of its resources
// (kLanguageChinesePrc).

extern const DialogTemplate kAboutDialogTemplate; // kAboutDialogId
extern const DialogTemplate kMainDialogTemplate;  // kMainDialogId
