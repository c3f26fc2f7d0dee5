#pragma once

#include "kit/CString.h"

// Names derived from the executable's file, the same on every platform.

// The file name less its last extension: "Quandrel.exe" gives "Quandrel",
// "Quandrel.v2.exe" gives "Quandrel.v2". A name whose only dot is its first
// character keeps it (".quandrel" stays whole).
CString WithoutExtension(const CString& fileName);

// The help file beside the executable: the executable's folder (with its
// trailing separator), its name without the extension, then ".HLP".
CString HelpFilePath(const CString& folder, const CString& executableFileName);
