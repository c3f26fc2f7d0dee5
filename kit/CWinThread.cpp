#include "kit/CWinThread.h"

#include <QGuiApplication>

namespace {
CWinThread* currentThread = nullptr;
} // namespace

CWinThread::CWinThread() { currentThread = this; }

CWinThread::~CWinThread() {
    if (currentThread == this)
        currentThread = nullptr;
}

int CWinThread::Run() {
    QGuiApplication::exec();
    return ExitInstance();
}

CWinThread* AfxGetThread() { return currentThread; }

CWnd* AfxGetMainWnd() { return currentThread ? currentThread->m_pMainWnd : nullptr; }
