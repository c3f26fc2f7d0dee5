#include "kit/CPaintDC.h"

#include "kit/CWnd.h"

CPaintDC::CPaintDC(CWnd* window) : DeviceContext(window->GetSafeHwnd()) {}
