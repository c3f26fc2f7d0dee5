#pragma once

#include "kit/Resources.h"

// The program's resources, all in language 2052 (Chinese, PRC).
inline constexpr WORD kLanguageChinesePrc = 0x0804;

extern const DialogTemplate kAboutDialogTemplate; // 100
extern const DialogTemplate kMainDialogTemplate;  // 102
