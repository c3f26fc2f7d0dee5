#pragma once

#include "kit/CString.h"
#include "kit/Win32.h"

// A modal message box titled with the application name, with an OK button
// and the icon that `type` asks for. Returns IDOK.
int AfxMessageBox(const CString& text, UINT type);
