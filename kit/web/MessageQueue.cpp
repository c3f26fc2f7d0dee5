#include "kit/web/MessageQueue.h"

#include "kit/WindowProcedure.h"
#include "kit/web/Dom.h"
#include "kit/web/WebWindow.h"

#include <emscripten/emscripten.h>

#include <deque>
#include <vector>

namespace {

struct Message {
    int window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::deque<Message>& Queue() {
    static std::deque<Message> queue;
    return queue;
}

void (*reporter)() = nullptr;

// Every message a listener posts is input: a window that is disabled (its
// dialog runs another) drops it, as it would take no click or key.
void Deliver(const Message& message) {
    WebWindow* window = WebWindow::Find(message.window);
    if (!window || (!window->enabled && message.message != WM_PAINT))
        return;
    if (window->kind == WebWindow::Kind::MessageBox) {
        // A message box is answered by its button, Enter, Escape or its
        // close box.
        const UINT command = LOWORD(message.wParam);
        if ((message.message == WM_COMMAND && (command == IDOK || command == IDCANCEL)) ||
            (message.message == WM_SYSCOMMAND && (message.wParam & 0xFFF0) == SC_CLOSE))
            window->ended = true;
        return;
    }
    if (window->procedure)
        window->procedure->Deliver(message.message, message.wParam, message.lParam);
}

} // namespace

void MessageQueue::Post(int window, UINT message, WPARAM wParam, LPARAM lParam) {
    Queue().push_back({window, message, wParam, lParam});
}

void MessageQueue::SetReporter(void (*reportException)()) { reporter = reportException; }

void MessageQueue::RunUntil(const bool& done) {
    while (!done) {
        if (Queue().empty()) {
            qdom_wait();
            continue;
        }
        const Message message = Queue().front();
        Queue().pop_front();
        try {
            Deliver(message);
        } catch (...) {
            if (reporter)
                reporter();
        }
    }
}

extern "C" {

// Called by the page's listeners; never waits.
EMSCRIPTEN_KEEPALIVE void quandrel_post(int window, unsigned message, unsigned wParam, int lParam) {
    MessageQueue::Post(window, message, wParam, lParam);
}
}
