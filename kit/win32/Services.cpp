// The Win32 layer's resources and services: string resources, message
// boxes, the help viewer and the restart service, all Windows' own.

#include "kit/Platform.h"
#include "kit/RestartSwitch.h"
#include "kit/WindowPlacement.h"
#include "kit/win32/SessionEnd.h"
#include "kit/win32/Text.h"

#include <string>
#include <utility>

CString platform::LoadStringResource(UINT id) {
    const wchar_t* text = nullptr;
    // With a buffer size of 0, LoadStringW gives the resource's own text,
    // which is not zero-terminated, and its length.
    const int length =
        LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 && text ? FromWide(text, static_cast<size_t>(length)) : CString();
}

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
    const HWND box = reinterpret_cast<HWND>(wParam);
    CentreWindow(box, boxOwner);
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

bool platform::ShowHelp(const CString& helpFile, DWORD context) {
    return WinHelpW(GetActiveWindow(), WideText(helpFile), HELP_CONTEXT, context) != FALSE;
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

} // namespace

// Windows puts the executable in front of the registered command line. A
// failed registration (or none, where the service is missing) changes
// nothing for the user.
void platform::RegisterForRestart(std::function<void()> endDialogs) {
    SessionEnd::Set(std::move(endDialogs));
    const CString command(WithRestartSwitch(FromWide(Arguments()).View(), RandomRestartSwitch()));
    RegisterApplicationRestart(WideText(command), 0);
}
