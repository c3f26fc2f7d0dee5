#include "kit/MessageBox.h"

#include "kit/ApplicationName.h"
#include "kit/Platform.h"

#include <new>

int AfxMessageBox(const CString& text, UINT type) {
    return platform::ShowMessageBox(text, AfxGetAppName(), type);
}

void AfxReportHandlerException() {
    const char16_t* text = nullptr;
    try {
        throw;
    } catch (const std::bad_alloc&) {
        // The window stays as it was; the user may simply try again.
        text = u"内存不足。";
    } catch (...) {
        text = u"发生了内部错误。";
    }
    static bool reporting = false;
    if (reporting)
        return;
    reporting = true;
    try {
        AfxMessageBox(CString(text), MB_OK | MB_ICONERROR);
    } catch (...) {
        // Not even the report fits in memory: the windows stay as they are.
    }
    reporting = false;
}
