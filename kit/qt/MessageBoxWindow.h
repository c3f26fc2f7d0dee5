#pragma once

#include "kit/PlatformTypes.h"

#include <QString>

// A modal message box with an OK button, over the active window: centred
// over it as the kit's dialogs are, or on the screen without one, and with
// no taskbar button of its own when it has an owner. Returns IDOK.
int RunMessageBox(const QString& text, const QString& caption, UINT type);
