// The Qt layer's resources and services: string resources from the
// program's tables, message boxes, the help viewer and the restart service.

#include "kit/Platform.h"
#include "kit/ResourceLookup.h"
#include "kit/qt/HelpService.h"
#include "kit/qt/MessageBoxWindow.h"
#include "kit/qt/QtText.h"
#include "kit/qt/RestartService.h"

#include <utility>

CString platform::LoadStringResource(UINT id) { return StringResourceText(static_cast<int>(id)); }

int platform::ShowMessageBox(const CString& text, const CString& caption, UINT type) {
    return RunMessageBox(ToQString(text), ToQString(caption), type);
}

bool platform::ShowHelp(const CString& helpFile, DWORD context) {
    return AskHelpViewer(helpFile, context);
}

void platform::RegisterForRestart(std::function<void()> endDialogs) {
    StartRestartService(std::move(endDialogs));
}
