#include "kit/CWinThread.h"

#include <QApplication>

int CWinThread::Run() {
    QApplication::exec();
    return ExitInstance();
}
