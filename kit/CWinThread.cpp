/*
 * Keeps one process-wide pointer to the most recently constructed thread object, which both
 * accessors read; destroying an older object leaves a newer one registered.
 */
#include "kit/CWinThread.h"

#include "kit/Platform.h"

namespace {
CWinThread* currentThread = nullptr;
} // namespace

CWinThread::CWinThread() { currentThread = this; }

CWinThread::~CWinThread() {
    if (currentThread == this)
        currentThread = nullptr;
}

int CWinThread::Run() {
    platform::RunMessageLoop();
    return ExitInstance();
}

CWinThread* AfxGetThread() { return currentThread; }

CWnd* AfxGetMainWnd() { return currentThread ? currentThread->m_pMainWnd : nullptr; }
