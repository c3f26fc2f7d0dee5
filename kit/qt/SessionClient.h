#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A client of the desktop's session manager (XSMP, spoken with libSM over
// ICE), on X11 and Wayland alike. It answers every save request with its
// properties and save-done, ignores a cancelled shutdown, and calls `onDie`
// on the UI thread when the manager says Die.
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
        std::vector<std::string> restartCommand;
        std::vector<std::string> cloneCommand;
    };

    // `managerAddress` is the manager's network id list, as in SESSION_MANAGER.
    SessionClient(const std::string& managerAddress, Properties properties,
                  std::function<void()> onDie);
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
    std::function<void()> m_onDie;
};
