#pragma once

#include <QApplication>

// The QApplication that KitApplication makes, which reports exceptions.
// Every way input reaches the program passes through notify(): keys, clicks, input methods, menu
// choices, timers, socket notifications (the session manager's calls among them) and queued calls.
// An exception that leaves the handling of one is reported as one that leaves a message handler is,
// and the program goes on with the windows as they were.
class ReportingApplication : public QApplication {
    Q_OBJECT

public:
    // `reportException` reports the exception being handled.
    ReportingApplication(int& argc, char** argv, void (*reportException)());

    // Reports the exception being handled, as the program asked; call it
    // only from inside a catch block.
    static void ReportException();

    bool notify(QObject* receiver, QEvent* event) override;
};
