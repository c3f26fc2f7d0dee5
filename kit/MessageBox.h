#pragma once

#include "kit/CString.h"
#include "kit/PlatformTypes.h"

// A modal message box titled with the application name, with an OK button
// and the icon that `type` asks for. Returns IDOK.
int AfxMessageBox(const CString& text, UINT type);

// Reports the exception being handled, one that left a handler: "内存不足。"
// for an allocation failure, a general error text for anything else, in a
// message box as above. Call it only from inside a catch block. While one
// report is on screen, further ones are dropped rather than stacked.
void AfxReportHandlerException();
