// The Win32 layer's application: its name, the common controls and the
// thread's message loop.

#include "kit/Platform.h"
#include "kit/win32/ExecutablePath.h"
#include "kit/win32/Text.h"

#include <commctrl.h>

#include <string>

// Windows sets the process up before the program's code runs: the manifest
// binds version 6 of the common controls and declares the DPI awareness.
// The arguments come from the process's own command line where they are
// needed (the restart command), as UTF-16. No exception leaves Windows' own
// processing here: the window procedure delivers every message to the
// kit, which reports what leaves a handler.
struct platform::Application::State {};

platform::Application::Application(int /*argc*/, char** /*argv*/, void (* /*reportException*/)())
    : m_state(std::make_unique<State>()) {}

platform::Application::~Application() = default;

int platform::Application::Finish(int result) { return result; }

// Windows takes a window's caption from the window itself.
void platform::NameApplication(const CString& /*name*/) {}

namespace {

// Where the executable's path divides into its folder and its file name.
size_t FileNameStart(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? 0 : slash + 1;
}

} // namespace

CString platform::ExecutableFolder() {
    const std::wstring path = ExecutablePath();
    return FromWide(path.substr(0, FileNameStart(path)));
}

CString platform::ExecutableFileName() {
    const std::wstring path = ExecutablePath();
    return FromWide(path.substr(FileNameStart(path)));
}

void platform::InitialiseCommonControls() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&controls);
}

int platform::RunMessageLoop() {
    MSG message;
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0)
            return static_cast<int>(message.wParam);
        if (got == -1)
            return -1;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}
