#pragma once

#include <memory>

class QEventLoop;

// The nested event loop a modal dialog waits in, until Exit. Handlers'
// exceptions are reported as each event is delivered; one that leaves the
// window system's own processing, outside any handler, is reported the same
// way and the loop runs on.
class ModalLoop {
public:
    ModalLoop();
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;
    ~ModalLoop();

    void Run();
    void Exit();

private:
    std::unique_ptr<QEventLoop> m_loop;
};
