// The Win32 layer's services: message boxes, the help viewer and the
// restart service, all Windows' own.

#include "kit/Platform.h"
#include "kit/win32/DialogProcedure.h"
#include "kit/win32/ExecutablePath.h"
#include "kit/win32/Text.h"

#include <objbase.h>

#include <string>
#include <utility>

namespace {

// Windows places a message box by rules of its own (Wine on the screen's
// centre); the kit's boxes are centred over their owner, as its dialogs
// are. A hook on the thread sees the box when it is first activated, before
// it is drawn, and moves it.
HHOOK boxHook = nullptr;
HWND boxOwner = nullptr;

LRESULT CALLBACK CentreNewMessageBox(int code, WPARAM wParam, LPARAM lParam) {
    if (code != HCBT_ACTIVATE)
        return CallNextHookEx(nullptr, code, wParam, lParam);
    UnhookWindowsHookEx(boxHook);
    boxHook = nullptr;
    platform::CentreWindow(reinterpret_cast<HWND>(wParam), boxOwner);
    return 0;
}

} // namespace

int platform::ShowMessageBox(const CString& text, const CString& caption, UINT type) {
    boxOwner = GetActiveWindow();
    boxHook = SetWindowsHookExW(WH_CBT, &CentreNewMessageBox, nullptr, GetCurrentThreadId());
    const int result = MessageBoxW(boxOwner, WideText(text), WideText(caption), type);
    if (boxHook)
        UnhookWindowsHookEx(boxHook);
    boxHook = nullptr;
    return result;
}

namespace {

// The folder of the executable, with its trailing separator.
std::wstring ExecutableFolder() {
    const std::wstring path = ExecutablePath();
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

} // namespace

bool platform::ShowHelp(DWORD context) {
    const std::wstring helpFile = ExecutableFolder() + WideText(ExecutableName()) + L".HLP";
    return WinHelpW(GetActiveWindow(), helpFile.c_str(), HELP_CONTEXT, context) != FALSE;
}

namespace {

// The process's arguments, byte for byte as its command line holds them:
// everything after the program's name and the blanks that follow it.
std::wstring Arguments() {
    const wchar_t* line = GetCommandLineW();
    if (*line == L'"') {
        ++line;
        while (*line && *line != L'"')
            ++line;
        if (*line == L'"')
            ++line;
    } else {
        while (*line && *line != L' ' && *line != L'\t')
            ++line;
    }
    while (*line == L' ' || *line == L'\t')
        ++line;
    return line;
}

std::wstring NewRestartSwitch() {
    GUID identifier{};
    wchar_t text[64] = {};
    if (FAILED(CoCreateGuid(&identifier)) || StringFromGUID2(identifier, text, 64) == 0)
        return std::wstring();
    return std::wstring(L"/RestartByRestartManager:") + text;
}

} // namespace

// Windows puts the executable in front of the registered command line. A
// failed registration (or none, where the service is missing) changes
// nothing for the user.
void platform::RegisterForRestart(std::function<void()> endDialogs) {
    DialogProcedure::SetSessionEnd(std::move(endDialogs));
    const std::wstring restartSwitch = NewRestartSwitch();
    if (restartSwitch.empty())
        return;
    std::wstring command = Arguments();
    if (!command.empty())
        command += L' ';
    command += restartSwitch;
    RegisterApplicationRestart(command.c_str(), 0);
}
