#pragma once

#include <memory>
#include <string>
#include <vector>

class QApplication;
class QTranslator;
class SessionClient;

// The kit's start-up on Qt: makes the Qt application (a
// ReportingApplication) as the program's start-up settings ask: the desktop's widget style,
// high-DPI scaling, the toolkit's own texts in Simplified Chinese, and no quitting when a window
// hides. Where the user has not chosen the window-system platform, the session's offer chooses it
// (SessionPlatform). The arguments are the program's own: Qt is given only the program's name, so
// that none of them is taken as one of Qt's options, and Qt's own session-management client stays
// out (the kit has its own).
class KitApplication {
public:
    // `reportException` reports an exception that left Qt's own processing
    // of an event, outside any handler (called from inside a catch block).
    KitApplication(int argc, char** argv, void (*reportException)());
    ~KitApplication();
    KitApplication(const KitApplication&) = delete;
    KitApplication& operator=(const KitApplication&) = delete;

    // The one instance, or nullptr.
    static KitApplication* Instance();
    // The arguments after the program's name, byte for byte as the process
    // received them.
    const std::vector<std::string>& Arguments() const { return m_arguments; }
    // Keeps the session client until the application ends.
    void AdoptSessionClient(std::unique_ptr<SessionClient> client);
    // The program's last step: closes the session connection and returns
    // `result`, the process's exit status. On Wayland it ends the process
    // here with that status instead: Qt 6.4's Wayland connection can
    // deadlock as it is torn down (see the source).
    int Finish(int result);

    // Loads the toolkit's Chinese texts into `application`; used by tests too.
    static void InstallChineseTranslations(QApplication& application);

private:
    std::vector<std::string> m_arguments;
    // Qt keeps these for the application's lifetime: argv[0], and the
    // -platform option where the session decides the platform.
    std::string m_programName;
    std::string m_platformOption = "-platform";
    std::string m_platform;
    int m_qtArgc = 0;
    char* m_qtArgv[4] = {nullptr, nullptr, nullptr, nullptr};
    std::unique_ptr<QApplication> m_application;
    std::unique_ptr<SessionClient> m_sessionClient;
};
