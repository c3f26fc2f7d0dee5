#pragma once

#include "kit/ResourceTable.h"

// The program's two dialog templates, and the language all its resources
// are in: 2052 (Chinese, PRC).
inline constexpr WORD kLanguageChinesePrc = 0x0804;

extern const DialogTemplate kAboutDialogTemplate; // kAboutDialogId
extern const DialogTemplate kMainDialogTemplate;  // kMainDialogId
