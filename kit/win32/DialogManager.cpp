// The Win32 layer's dialog manager: Windows' own, on the dialog templates
// the executable carries as resources.

#include "kit/Platform.h"
#include "kit/win32/DialogProcedure.h"
#include "kit/win32/Text.h"

#include <algorithm>

HWND platform::CreateDialogWindow(UINT templateId, WindowProcedure* procedure, HWND owner) {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(templateId), RT_DIALOG);
    const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const auto* dialogTemplate = loaded ? static_cast<LPCDLGTEMPLATEW>(LockResource(loaded)) : nullptr;
    if (!dialogTemplate)
        return nullptr;
    return CreateDialogIndirectParamW(module, dialogTemplate, owner, &DialogProcedure::Initial,
                                      reinterpret_cast<LPARAM>(procedure));
}

void platform::DestroyDialogWindow(HWND dialog) {
    DialogProcedure::Release(dialog);
    DestroyWindow(dialog);
}

HWND platform::DialogItem(HWND dialog, int id) { return dialog ? GetDlgItem(dialog, id) : nullptr; }

// Centred over the owner, or over the work area of the screen without one,
// and kept inside the work area: where the window cannot fit whole, its
// top-left corner stays on the screen, so that the caption can be reached.
void platform::CentreWindow(HWND dialog, HWND owner) {
    RECT window{};
    if (!dialog || !GetWindowRect(dialog, &window))
        return;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : dialog, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT work = monitor.rcWork;
    RECT area = work;
    if (owner && !IsIconic(owner))
        GetWindowRect(owner, &area);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    int x = area.left + (area.right - area.left - width) / 2;
    int y = area.top + (area.bottom - area.top - height) / 2;
    x = std::max(std::min(x, static_cast<int>(work.right) - width), static_cast<int>(work.left));
    y = std::max(std::min(y, static_cast<int>(work.bottom) - height), static_cast<int>(work.top));
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void platform::ShowDialogWindow(HWND dialog) {
    ShowWindow(dialog, SW_SHOWNORMAL);
    SetForegroundWindow(dialog);
}

void platform::ActivateWindow(HWND window) {
    if (window)
        SetActiveWindow(window);
}

CString platform::LoadStringResource(UINT id) {
    const wchar_t* text = nullptr;
    // With a buffer size of 0, LoadStringW gives the resource's own text,
    // which is not zero-terminated, and its length.
    const int length = LoadStringW(GetModuleHandleW(nullptr), id,
                                   reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 && text ? FromWide(text, static_cast<size_t>(length)) : CString();
}
