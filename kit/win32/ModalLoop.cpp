#include "kit/Platform.h"

// The loop of a modal dialog: the thread's messages, with the dialog
// manager's keyboard handling (IsDialogMessageW: Tab, Enter, Escape, the
// access keys) for the dialog, until Exit.
struct platform::ModalLoop::State {
    bool exit = false;
};

platform::ModalLoop::ModalLoop() : m_state(std::make_unique<State>()) {}

platform::ModalLoop::~ModalLoop() = default;

void platform::ModalLoop::Run(HWND dialog) {
    m_state->exit = false;
    MSG message;
    while (!m_state->exit) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The application is quitting: the loop that owns WM_QUIT sees it too.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (got == -1)
            return;
        if (!IsDialogMessageW(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

// Called from a handler inside the loop; the loop ends when that message's
// handling returns. The posted message wakes a loop that waits.
void platform::ModalLoop::Exit() {
    m_state->exit = true;
    PostMessageW(nullptr, WM_NULL, 0, 0);
}
