#include "kit/Platform.h"
#include "kit/qt/ReportingApplication.h"

#include <QEventLoop>

struct platform::ModalLoop::State {
    QEventLoop loop;
};

platform::ModalLoop::ModalLoop() : m_state(std::make_unique<State>()) {}

platform::ModalLoop::~ModalLoop() = default;

// Qt's own dialogs and menus take their input from the same loop: the
// dialog's window needs nothing of its own here.
void platform::ModalLoop::Run(HWND /*dialog*/) {
    for (;;) {
        try {
            m_state->loop.exec(QEventLoop::DialogExec);
            return;
        } catch (...) {
            ReportingApplication::ReportException();
        }
    }
}

void platform::ModalLoop::Exit() { m_state->loop.exit(); }
