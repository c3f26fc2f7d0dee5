/*
 * Wraps Qt's event delivery in a catch-all that hands whatever escapes to one process-wide
 * callback, set by the constructor.
 */
#include "kit/qt/ReportingApplication.h"

namespace {
void (*exceptionReport)() = nullptr;
} // namespace

ReportingApplication::ReportingApplication(int& argc, char** argv, void (*reportException)())
    : QApplication(argc, argv) {
    exceptionReport = reportException;
}

void ReportingApplication::ReportException() {
    if (exceptionReport)
        exceptionReport();
}

bool ReportingApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportException();
        // The sender sees the event as not handled.
        return false;
    }
}
