#pragma once

#include "kit/CString.h"
#include "kit/PlatformTypes.h"

#include <functional>
#include <memory>

class WindowProcedure;

// What the wrappers ask of the window system: the one interface between them
// and a lower layer. The Qt layer (kit/qt/) implements it on Qt 6 Widgets;
// the Win32 layer (kit/win32/) forwards it to Windows itself. Its names are
// its own, so that none of them stands for a platform function of the same
// name.
namespace platform {

// The application and its message loop

// The platform set up for the program, for as long as the object lives.
// The arguments are the process's own; `reportException` is called from
// inside a catch block for an exception that left the window system's own
// processing, outside any handler.
class Application {
public:
    Application(int argc, char** argv, void (*reportException)());
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    // The program's last step: returns `result`, the process's exit status,
    // once the platform is done with the process.
    int Finish(int result);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Gives the application its name, as captions and message boxes show it.
void NameApplication(const CString& name);
// The folder of the executable (links resolved), with its trailing
// separator, and the executable's file name with its extension. The kit
// makes the application's name and the help file's path from them.
CString ExecutableFolder();
CString ExecutableFileName();
// Readies the platform's common controls, where it has such a step.
void InitialiseCommonControls();
// Runs the thread's message loop until the application quits, and returns
// the quit code (the kit's entry ends with ExitInstance's status instead).
int RunMessageLoop();

// Windows and their default processing

CString GetText(HWND window);
// A text the program sets is not limited by an edit box's limit.
void SetText(HWND window, const CString& text);
// A disabled window takes no mouse or keyboard input; a dialog's window
// still paints as usual. Returns whether the window was disabled before.
bool Enable(HWND window, bool enable);
bool IsMinimised(HWND window);
RECT ClientArea(HWND window);
// What the window system does with a message that no message map handled:
// the default processing of the window's kind. For a dialog, a system
// command to close it comes back to its procedure as WM_CLOSE, and F1 with
// no modifier key held as the command ID_HELP.
LRESULT DefaultProcessing(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Dialogs

// Makes the window of dialog template `templateId` with its controls, still
// hidden, owned by `owner` (or by nobody). The window's messages go to
// `procedure`: first Attach with the new window, then WM_INITDIALOG once
// its controls exist; when that returns nonzero the first tab stop gets the
// focus. Returns nullptr when the template is missing or the window cannot
// be made.
HWND CreateDialogWindow(UINT templateId, WindowProcedure* procedure, HWND owner);
void DestroyDialogWindow(HWND dialog);
// The dialog's control with that id, or nullptr.
HWND DialogItem(HWND dialog, int id);
// The window's rectangle on the screen, frame included, as far as the frame
// is known yet (before a window is shown, its owner's frame stands in for
// its own, where the lower layer cannot know it).
RECT WindowFrame(HWND window);
// The work area (the screen less panels and task bars) of the screen the
// window is on, or of the primary screen.
RECT WorkArea(HWND window);
// Moves the window so that its frame's top-left corner is at (x, y).
void MoveWindowFrame(HWND window, int x, int y);
// Shows the window in front, active.
void ShowDialogWindow(HWND dialog);
void ActivateWindow(HWND window);

// The nested loop a modal dialog runs in until Exit. An exception that
// leaves the window system's own processing, outside any handler, is
// reported as a handler's is, and the loop runs on.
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

// The window's system menu: a copy of its own that the program may change
// (`revert` first puts back the system's entries alone), or nullptr for a
// window without one.
HMENU SystemMenuOf(HWND window, bool revert);
bool AddMenuItem(HMENU menu, UINT flags, UINT_PTR id, const CString& text);
int MenuItemCount(HMENU menu);
// The entry at `position`: its command, its text and its state flags; false
// past the end.
struct MenuItem {
    UINT id = 0;
    CString text;
    UINT flags = 0;
};
bool GetMenuItem(HMENU menu, int position, MenuItem& item);

// Icons and painting

// The icon resource with that number at the standard large size, or
// nullptr. The handle is shared and lives as long as the process.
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
// Asks the help viewer for topic `context` of the help file at that path;
// false when nothing is shown.
bool ShowHelp(const CString& helpFile, DWORD context);
// Registers the process with the session's restart service: the restart
// command is the executable, the process's own arguments and the kit's
// restart switch (RestartSwitch.h), which replaces one that an earlier
// restart left. When the session ends, `endDialogs` ends the running
// dialogs. Where there is no restart service, nothing happens.
void RegisterForRestart(std::function<void()> endDialogs);

} // namespace platform
