/*
 * Puts a window procedure in front of a dialog's own and carries the messages to a C++ object. Two
 * window properties hold the link: Initial sets them on WM_INITDIALOG, Deliver looks them up for
 * each message, and Release restores the former procedure and removes both.
 */
#include "kit/win32/DialogProcedure.h"

#include "kit/WindowProcedure.h"

namespace {

constexpr wchar_t kProcedure[] = L"Quandrel.Procedure";
constexpr wchar_t kOriginal[] = L"Quandrel.Original";

WindowProcedure* ProcedureOf(HWND window) {
    return static_cast<WindowProcedure*>(GetPropW(window, kProcedure));
}

} // namespace

INT_PTR CALLBACK DialogProcedure::Initial(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_INITDIALOG || ProcedureOf(window))
        return FALSE;
    auto* procedure = reinterpret_cast<WindowProcedure*>(lParam);
    // Set before the procedure is swapped, so that the first message to reach Deliver already
    // finds its object.
    SetPropW(window, kProcedure, procedure);
    const auto original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Deliver)));
    // Stored before Attach and the first delivery, because default processing finds the dialog's
    // own procedure through this property.
    SetPropW(window, kOriginal, reinterpret_cast<HANDLE>(original));
    procedure->Attach(window);
    // Nonzero: the dialog manager gives the focus to the first tab stop.
    return procedure->Deliver(WM_INITDIALOG, wParam, 0) != 0;
}

WNDPROC DialogProcedure::Original(HWND window) {
    return reinterpret_cast<WNDPROC>(GetPropW(window, kOriginal));
}

void DialogProcedure::Release(HWND window) {
    // The former procedure is read and put back first; once its property is removed, Original
    // returns nullptr.
    if (const WNDPROC original = Original(window))
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    RemovePropW(window, kProcedure);
    RemovePropW(window, kOriginal);
}

LRESULT CALLBACK DialogProcedure::Deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (WindowProcedure* procedure = ProcedureOf(window))
        return procedure->Deliver(message, wParam, lParam);
    const WNDPROC original = Original(window);
    return original ? CallWindowProcW(original, window, message, wParam, lParam)
                    : DefWindowProcW(window, message, wParam, lParam);
}
