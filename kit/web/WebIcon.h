#pragma once

#include "kit/CString.h"
#include "kit/PlatformTypes.h"

// An icon of the web layer: the address of its image beside the page. The
// handle is the address of a WebIcon that lives as long as the program.
struct WebIcon {
    CString url;

    static const WebIcon* From(HICON icon) { return reinterpret_cast<const WebIcon*>(icon); }
    // The icon the program gave its main window, which the page shows once
    // the program has ended; empty before.
    static CString& ApplicationIcon();
};
