// The Qt layer's restart service: the desktop session manager (XSMP, on
// X11 and Wayland alike). The restart command is the executable's absolute
// path, the arguments byte for byte as the process received them, and
// "/RestartByRestartManager:{GUID}" with a GUID made new at every start,
// unless that exact switch is already there. When the manager says Die, the
// program ends whatever is open, as at the end of the desktop session.
// Where no session manager answers, nothing is registered, nothing is
// reported and nothing waits.

#include "kit/Platform.h"
#include "kit/qt/KitApplication.h"
#include "kit/qt/SessionClient.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QUuid>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// The executable as the kernel knows it: absolute, links resolved, bytes.
std::string ProgramPath() {
    std::string path(PATH_MAX, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<size_t>(length) >= path.size())
        return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    path.resize(static_cast<size_t>(length));
    return path;
}

std::string UserName() {
    if (const passwd* user = getpwuid(getuid()))
        return user->pw_name;
    return std::to_string(getuid());
}

std::string CurrentDirectory() {
    std::error_code error;
    return std::filesystem::current_path(error).native();
}

std::string NewRestartSwitch() {
    return "/RestartByRestartManager:" +
           QUuid::createUuid().toString(QUuid::WithBraces).toUpper().toStdString();
}

// The desktop session is ending. Every modal loop ends, the innermost
// first: the menus, the toolkit's boxes, then (`endDialogs`) the kit's
// dialogs down to the main one, each as if cancelled. The start-up then
// shuts down as after any end of the main dialog, and no loop runs again.
void EndSession(const std::function<void()>& endDialogs) {
    while (QWidget* popup = QApplication::activePopupWidget())
        if (!popup->close())
            break;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QDialog*>(window); box && box->isVisible())
            box->reject();
    endDialogs();
    QCoreApplication::exit(0);
}

} // namespace

void platform::RegisterForRestart(std::function<void()> endDialogs) {
    KitApplication* application = KitApplication::Instance();
    const char* manager = std::getenv("SESSION_MANAGER");
    if (!application || !manager || !*manager)
        return;
    const std::vector<std::string>& arguments = application->Arguments();
    SessionClient::Properties properties;
    properties.program = ProgramPath();
    properties.userId = UserName();
    properties.currentDirectory = CurrentDirectory();
    properties.processId = std::to_string(getpid());
    properties.cloneCommand = {properties.program};
    properties.cloneCommand.insert(properties.cloneCommand.end(), arguments.begin(),
                                   arguments.end());
    properties.restartCommand = properties.cloneCommand;
    const std::string restartSwitch = NewRestartSwitch();
    if (std::find(arguments.begin(), arguments.end(), restartSwitch) == arguments.end())
        properties.restartCommand.push_back(restartSwitch);
    application->AdoptSessionClient(
        std::make_unique<SessionClient>(manager, std::move(properties),
                                        [endDialogs = std::move(endDialogs)] { EndSession(endDialogs); }));
}
