#pragma once

#include "kit/PlatformTypes.h"

// The numbers of the program's resources and of the controls in its dialogs,
// by name. The dialogs (ui/) and the resource tables (res/) both use these;
// the resources themselves carry only the numbers.

// Dialog templates.
inline constexpr int kAboutDialogId = 100;
inline constexpr int kMainDialogId = 102;

// The main dialog's controls. Its OK and Cancel buttons are the standard
// IDOK (1) and IDCANCEL (2).
inline constexpr int kDecimalInputBox = 1000;
inline constexpr int kToBase36Button = 1001;
inline constexpr int kBase36ResultBox = 1002;
inline constexpr int kToDecimalButton = 1003;
inline constexpr int kBase36InputBox = 1004;
inline constexpr int kDecimalResultBox = 1005;

// The text of the About entry in the main dialog's system menu.
inline constexpr int kAboutMenuString = 101;

// The program's icon, in the About box and on the main dialog.
inline constexpr int kApplicationIcon = 128;

// The system-menu command of the About entry. Its low four bits are zero, and
// it lies below 0xF000, where the system's own commands begin.
inline constexpr UINT kAboutCommand = 0x0010;
