/*
 * Keeps a modal wait going across exceptions by entering the Qt event loop again after each
 * report.
 */
#include "kit/ModalLoop.h"

#include "kit/MessageBox.h"

#include <QEventLoop>

ModalLoop::ModalLoop() : m_loop(std::make_unique<QEventLoop>()) {}

ModalLoop::~ModalLoop() = default;

void ModalLoop::Run() {
    for (;;) {
        try {
            m_loop->exec(QEventLoop::DialogExec);
            // Only a normal return from exec ends the wait.
            return;
        } catch (...) {
            AfxReportHandlerException();
        }
    }
}

void ModalLoop::Exit() { m_loop->exit(); }
