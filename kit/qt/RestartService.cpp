// The Qt layer's restart service: the desktop session manager (XSMP, on
// X11 and Wayland alike). The restart command is the executable's absolute
// path, the user's arguments byte for byte as the process received them,
// and one restart switch, "/RestartByRestartManager:{GUID}", that names the
// client id the manager gave (RestartSwitch.h). A process that a restored
// session started has such a switch as its last argument: it registers
// under the id the switch names, so that its command stays the same however
// often the session is restored. When the manager says Die, the program
// ends whatever is open, as at the end of the desktop session: the menus and
// the toolkit's boxes, then whatever `endDialogs` ends (the application's
// own dialogs). Where no session manager answers, nothing is registered,
// nothing is reported and nothing waits.

#include "kit/qt/RestartService.h"

#include "kit/RestartSwitch.h"
#include "kit/qt/KitApplication.h"
#include "kit/qt/SessionClient.h"

#include <QApplication>
#include <QDialog>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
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

std::string RestartSwitchNaming(const std::string& clientId) {
    if (std::optional<std::string> named = RestartSwitchFor(clientId))
        return *named;
    return RandomRestartSwitch();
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

void StartRestartService(std::function<void()> endDialogs) {
    KitApplication* application = KitApplication::Instance();
    const char* manager = std::getenv("SESSION_MANAGER");
    if (!application || !manager || !*manager)
        return;
    // A program restarted by the session names its earlier client id in the
    // last argument; the user's own arguments come before it.
    RestartArguments arguments = SplitRestartSwitch(application->Arguments());
    SessionClient::Properties properties;
    properties.program = ProgramPath();
    properties.userId = UserName();
    properties.currentDirectory = CurrentDirectory();
    properties.processId = std::to_string(getpid());
    properties.cloneCommand = {properties.program};
    properties.cloneCommand.insert(properties.cloneCommand.end(), arguments.own.begin(),
                                   arguments.own.end());
    properties.restartCommand = properties.cloneCommand;
    application->AdoptSessionClient(std::make_unique<SessionClient>(
        manager, std::move(arguments.previousClientId), std::move(properties), RestartSwitchNaming,
        [endDialogs = std::move(endDialogs)] { EndSession(endDialogs); }));
}
