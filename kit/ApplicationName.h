#pragma once

#include "kit/CString.h"

// The application's name, as captions and message boxes show it: the name
// the application object was given, or else the executable's file name
// without its extension (links resolved).
CString AfxGetAppName();
// Gives the application its name; an empty one goes back to the file name.
void SetApplicationName(const CString& name);
