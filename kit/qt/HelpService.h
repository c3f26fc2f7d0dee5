#pragma once

#include "kit/CString.h"
#include "kit/PlatformTypes.h"

#include <functional>

// The help viewer. No viewer for the help file's format exists on Linux, so
// the standing viewer shows nothing and every request fails. A test puts its
// own viewer in place to see the requests.

// Shows `context` from `helpFile`; returns false when nothing was shown.
using HelpViewer = std::function<bool(const CString& helpFile, DWORD context)>;

// Puts `viewer` in place (an empty one restores the platform's) and returns
// the one it replaces.
HelpViewer SetHelpViewer(HelpViewer viewer);

// Asks the viewer in place; false when nothing was shown.
bool AskHelpViewer(const CString& helpFile, DWORD context);
