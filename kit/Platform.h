#pragma once

#include "kit/CString.h"
#include "kit/PlatformTypes.h"

#include <functional>
#include <memory>

class WindowProcedure;

// What the wrappers ask of the window system: the one interface between them
// and a lower layer, which implements each section below in a file of the
// section's name: kit/qt/ on Qt 6 Widgets, kit/win32/ on Windows itself and
// kit/web/ on the browser's page. Its names are its own, so that none of
// them stands for a Win32 function of the same name.
namespace platform {

// The application and its message loop

// The lower layer set up for the program while the object lives, from the
// process's arguments. `reportException` is called in a catch block for an
// exception that left the window system's own processing.
class Application {
public:
    Application(int argc, char** argv, void (*reportException)());
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    // The program's last step: returns `result`, the process's exit status,
    // once the lower layer is done with the process.
    int Finish(int result);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Gives the application its name, as captions and message boxes show it.
void NameApplication(const CString& name);
// The executable's folder (links resolved, with its trailing separator) and
// its file name: the kit's application name and help file come from them.
CString ExecutableFolder();
CString ExecutableFileName();
// Readies Windows' common controls; elsewhere there is nothing to do.
void InitialiseCommonControls();
// The thread's message loop, until the application quits. Its quit code is
// returned; the kit's entry ends with ExitInstance's status instead.
int RunMessageLoop();

// Windows and their default processing

CString GetText(HWND window);
// A text the program sets is not limited by an edit box's limit.
void SetText(HWND window, const CString& text);
// A disabled window takes no input but paints as usual; returns whether it
// was disabled before.
bool Enable(HWND window, bool enable);
bool IsMinimised(HWND window);
RECT ClientArea(HWND window);
// The default processing of the window's kind for a message no message map
// handled. A dialog's SC_CLOSE comes back to its procedure as WM_CLOSE, and
// F1 with no modifier key held as the command ID_HELP.
LRESULT DefaultProcessing(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Dialogs

// Makes the hidden window of a dialog template, with its controls, owned by
// `owner` or nobody. `procedure` is attached, then gets WM_INITDIALOG; if
// that returns nonzero, the first tab stop gets the focus. Returns nullptr
// without the template or the window.
HWND CreateDialogWindow(UINT templateId, WindowProcedure* procedure, HWND owner);
void DestroyDialogWindow(HWND dialog);
// The dialog's control with that id, or nullptr.
HWND DialogItem(HWND dialog, int id);
// The window's rectangle, frame included; until a window manager has framed
// it, the owner's frame margins stand in for its own.
RECT WindowFrame(HWND window);
// The work area (less panels and task bars) of the window's screen.
RECT WorkArea(HWND window);
// Moves the window so that its frame's top-left corner is at (x, y).
void MoveWindowFrame(HWND window, int x, int y);
// Shows the window in front, active.
void ShowDialogWindow(HWND dialog);
void ActivateWindow(HWND window);

// The nested loop a modal dialog runs in until Exit. An exception leaving
// the window system's own processing is reported as a handler's is.
class ModalLoop {
public:
    ModalLoop();
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;
    ~ModalLoop();

    void Run(HWND dialog);
    void Exit();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The system menu

// The window's own system menu, which the program may change (`revert`
// first puts back the system's entries alone), or nullptr without one.
HMENU SystemMenuOf(HWND window, bool revert);
bool AddMenuItem(HMENU menu, UINT flags, UINT_PTR id, const CString& text);
int MenuItemCount(HMENU menu);
// The entry at `position`, or false past the end.
struct MenuItem {
    UINT id = 0; // its command
    CString text;
    UINT flags = 0; // its state
};
bool GetMenuItem(HMENU menu, int position, MenuItem& item);

// Icons and painting

// The icon resource at the standard large size (shared, never freed), or nullptr.
HICON LoadIconResource(UINT id);
// SM_CXICON, SM_CYICON, SM_CXSMICON and SM_CYSMICON, in pixels.
int SystemMetric(int index);
// Painting on a window for the length of one WM_PAINT.
HDC BeginPainting(HWND window);
void EndPainting(HWND window, HDC context);
bool PaintIcon(HDC context, int x, int y, HICON icon);

// Resources and services

// The string resource's text, or an empty text when no resource holds it.
CString LoadStringResource(UINT id);
// A modal message box over the active window, with an OK button and the
// icon that `type` asks for. Returns IDOK.
int ShowMessageBox(const CString& text, const CString& caption, UINT type);
// Asks the help viewer for a topic of that help file; false if none shows.
bool ShowHelp(const CString& helpFile, DWORD context);
// Registers the process with the session's restart service, if there is
// one: the executable, the process's arguments, then the kit's restart
// switch (RestartSwitch.h). When the session ends, `endDialogs` ends the
// running dialogs.
void RegisterForRestart(std::function<void()> endDialogs);

} // namespace platform
