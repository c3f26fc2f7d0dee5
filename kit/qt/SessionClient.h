#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A client of the desktop's session manager (XSMP, spoken with libSM over
// ICE), on X11 and Wayland alike. It registers under the client id the
// program had in the session being restored, where it had one and the
// manager knows it, and under a new id otherwise. It answers every save
// request with its properties and save-done, ignores a cancelled shutdown,
// and calls `onDie` on the UI thread when the manager says Die.
//
// Connecting blocks until the manager answers (SmcOpenConnection), so it
// runs on a worker thread that does nothing else and hands the open
// connection to the UI thread, where Qt's event loop drives it. A manager
// that is slow or silent therefore never holds up the program. No manager,
// an unreachable one or one that refuses means no registration, and
// nothing is printed or shown.
class SessionClient : public QObject {
public:
    struct Properties {
        std::string program;
        std::string userId;
        std::string currentDirectory;
        std::string processId;
        // Without its last argument, which the switch maker below makes.
        std::vector<std::string> restartCommand;
        std::vector<std::string> cloneCommand;
    };
    // Makes the restart command's last argument from the client id that the
    // manager gave; called once, on the UI thread, before the first save.
    using RestartSwitchMaker = std::function<std::string(const std::string& clientId)>;

    // `managerAddress` is the manager's network id list, as in SESSION_MANAGER;
    // `previousId` the program's client id in the session being restored, or
    // empty.
    SessionClient(const std::string& managerAddress, std::string previousId, Properties properties,
                  RestartSwitchMaker restartSwitch, std::function<void()> onDie);
    ~SessionClient() override;
    SessionClient(const SessionClient&) = delete;
    SessionClient& operator=(const SessionClient&) = delete;

    // What the worker thread and the library's callbacks share with the
    // client; it outlives the client while the worker still connects.
    struct Shared;

private:
    struct Connection;

    void Adopt(Connection* connection);
    void ProcessMessages();
    void Die();
    void Close();

    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<Connection> m_connection;
    RestartSwitchMaker m_restartSwitch;
    std::function<void()> m_onDie;
};
