#include "kit/RestartService.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QStringList>
#include <QUuid>

namespace {
QStringList restartCommand;
} // namespace

void RegisterApplicationRestart() {
    const QString switchText =
        QStringLiteral("/RestartByRestartManager:") +
        QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    restartCommand = QStringList{QCoreApplication::applicationFilePath()} + arguments;
    if (!arguments.contains(switchText))
        restartCommand << switchText;
    // Qt resets the restart command before each save request, so it is set
    // again in answer to every one; managers ask right after registration.
    QObject::connect(qApp, &QGuiApplication::saveStateRequest, qApp, [](QSessionManager& manager) {
        manager.setRestartCommand(restartCommand);
    });
}
