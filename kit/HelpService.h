#pragma once

#include "kit/CString.h"
#include "kit/Win32.h"

// The help service. The program's help file is <application name>.HLP beside
// the executable; no viewer for that format exists on this platform, so
// every request fails. The last request is kept for inspection.

struct HelpRequest {
    CString helpFile;
    DWORD context = 0;
};

// 0x20000 plus the template number of the dialog on top, or 0 without one.
DWORD ActiveHelpContext();
// Asks for the help topic; returns false when no viewer shows it.
bool WinHelp(DWORD context);
const HelpRequest& LastHelpRequest();
void ForgetLastHelpRequest();
