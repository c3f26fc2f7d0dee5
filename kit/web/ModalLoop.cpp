#include "kit/Platform.h"
#include "kit/web/MessageQueue.h"

// The loop of a modal dialog: the page's messages, from the kit's queue,
// until Exit. It runs on the one wasm stack, nested inside the handler that
// started the dialog, and waits with Asyncify while the queue is empty.
struct platform::ModalLoop::State {
    bool exit = false;
};

platform::ModalLoop::ModalLoop() : m_state(std::make_unique<State>()) {}

platform::ModalLoop::~ModalLoop() = default;

void platform::ModalLoop::Run(HWND /*dialog*/) {
    m_state->exit = false;
    MessageQueue::RunUntil(m_state->exit);
}

// Called from a handler inside the loop; the loop ends when that message's
// handling returns.
void platform::ModalLoop::Exit() { m_state->exit = true; }
