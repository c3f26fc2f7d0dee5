/*
 * Reports an exception thrown during event delivery and returns false, keeping it out of Qt's
 * event loop.
 */
#include "kit/ReportingApplication.h"

#include "kit/MessageBox.h"

bool ReportingApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        AfxReportHandlerException();
        return false;
    }
}
