#include "kit/qt/SessionClient.h"

#include "kit/qt/ClientLeader.h"

#include <QSocketNotifier>

#include <netdb.h>
#include <pthread.h>
#include <strings.h>
#include <sys/utsname.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

// Last: ICElib defines Bool, Status, True and False as macros.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

struct SessionClient::Shared {
    explicit Shared(Properties values) : properties(std::move(values)) {}

    // Runs on whichever thread is processing the connection's messages.
    void AnswerSaveRequest(SmcConn smc) const;
    void PostDie();
    // The worker's last step: the open connection goes to the client, or is
    // closed when the client has gone meanwhile.
    void HandOver(SmcConn smc, const std::string& clientId);

    const Properties properties;
    // The restart command's last argument; set when the connection is
    // adopted, before any message on it is read.
    std::string restartSwitch;
    std::mutex mutex;
    SessionClient* client = nullptr; // null once the client is gone
};

struct SessionClient::Connection {
    SmcConn smc = nullptr;
    std::string clientId;
    std::unique_ptr<QSocketNotifier> notifier;
};

namespace {

sigset_t PipeSignal() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
}

// Writing to a socket whose other end has gone raises SIGPIPE, which would
// end the program. While this object lives the signal is held back on this
// thread, so the write fails with EPIPE and ICE reports an I/O error; a
// signal raised meanwhile is taken before the old mask comes back.
class PipeSignalHeld {
public:
    PipeSignalHeld() {
        const sigset_t pipe = PipeSignal();
        pthread_sigmask(SIG_BLOCK, &pipe, &m_previous);
    }
    ~PipeSignalHeld() {
        const sigset_t pipe = PipeSignal();
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, SIGPIPE) && !sigismember(&m_previous, SIGPIPE)) {
            const timespec now{};
            sigtimedwait(&pipe, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    sigset_t m_previous{};
};

// The libraries' default handlers print, and some exit; a session manager
// that fails is no reason to do either.
void IgnoreIceError(IceConn, Bool, int, unsigned long, int, int, IcePointer) {}
void IgnoreIceIoError(IceConn) {}
void IgnoreSmcError(SmcConn, Bool, int, unsigned long, int, int, SmPointer) {}

void InstallQuietHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        IceInitThreads();
        IceSetErrorHandler(IgnoreIceError);
        IceSetIOErrorHandler(IgnoreIceIoError);
        SmcSetErrorHandler(IgnoreSmcError);
    });
}

SmPropValue Value(const std::string& bytes) {
    // Lengths are in bytes: the values are the process's own bytes, whatever
    // their encoding.
    return {static_cast<int>(bytes.size()), const_cast<char*>(bytes.data())};
}

void SendProperties(SmcConn smc, const SessionClient::Properties& properties,
                    const std::string& restartSwitch) {
    SmPropValue program = Value(properties.program);
    SmPropValue userId = Value(properties.userId);
    SmPropValue directory = Value(properties.currentDirectory);
    SmPropValue processId = Value(properties.processId);
    std::vector<SmPropValue> restart;
    for (const std::string& argument : properties.restartCommand)
        restart.push_back(Value(argument));
    restart.push_back(Value(restartSwitch));
    std::vector<SmPropValue> clone;
    for (const std::string& argument : properties.cloneCommand)
        clone.push_back(Value(argument));

    char array8[] = SmARRAY8;
    char list[] = SmLISTofARRAY8;
    char programName[] = SmProgram;
    char userIdName[] = SmUserID;
    char directoryName[] = SmCurrentDirectory;
    char processIdName[] = SmProcessID;
    char restartName[] = SmRestartCommand;
    char cloneName[] = SmCloneCommand;
    SmProp props[] = {
        {programName, array8, 1, &program},
        {userIdName, array8, 1, &userId},
        {directoryName, array8, 1, &directory},
        {processIdName, array8, 1, &processId},
        {restartName, list, static_cast<int>(restart.size()), restart.data()},
        {cloneName, list, static_cast<int>(clone.size()), clone.data()},
    };
    SmProp* propList[std::size(props)];
    for (size_t i = 0; i < std::size(props); ++i)
        propList[i] = &props[i];
    SmcSetProperties(smc, static_cast<int>(std::size(props)), propList);
}

void SaveYourself(SmcConn smc, SmPointer shared, int, Bool, int, Bool) {
    static_cast<const SessionClient::Shared*>(shared)->AnswerSaveRequest(smc);
}

void Die(SmcConn, SmPointer shared) { static_cast<SessionClient::Shared*>(shared)->PostDie(); }

// Nothing was stopped for the shutdown, so there is nothing to take up again.
void ShutdownCancelled(SmcConn, SmPointer) {}
void SaveComplete(SmcConn, SmPointer) {}

bool Resolves(const std::string& host) {
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, nullptr, &found) != 0)
        return false;
    freeaddrinfo(found);
    return true;
}

// Whether ICE's transport layer can try a network id ("transport/host:port")
// without printing a complaint on stderr, as it does for a transport it does
// not know, a malformed id, a local socket on another machine, or a host name
// that does not resolve. A manager names this machine as uname does.
bool TriesQuietly(const std::string& id) {
    const size_t slash = id.find('/');
    const size_t colon = id.rfind(':');
    if (slash == std::string::npos || colon == std::string::npos || colon < slash ||
        colon + 1 == id.size())
        return false;
    const std::string transport = id.substr(0, slash);
    const std::string host = id.substr(slash + 1, colon - slash - 1);
    if (transport == "local" || transport == "unix") {
        utsname machine{};
        return host.empty() || host == "unix" ||
               (uname(&machine) == 0 && strcasecmp(host.c_str(), machine.nodename) == 0);
    }
    if (transport == "tcp" || transport == "inet" || transport == "inet6")
        return !host.empty() && Resolves(host);
    return false;
}

std::string QuietNetworkIds(const std::string& list) {
    std::string quiet;
    std::istringstream ids(list);
    for (std::string id; std::getline(ids, id, ',');)
        if (TriesQuietly(id))
            quiet += (quiet.empty() ? "" : ",") + id;
    return quiet;
}

// A manager that does not know `previousId` answers with an error, and libSM
// then registers again without it, so the client gets a new id.
void Connect(const std::shared_ptr<SessionClient::Shared>& shared, std::string address,
             std::string previousId) {
    // This thread's writes never raise SIGPIPE; a signal left pending goes
    // with the thread.
    const sigset_t pipe = PipeSignal();
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    // An empty list would make the library read SESSION_MANAGER itself.
    address = QuietNetworkIds(address);
    if (address.empty())
        return;

    SmcCallbacks callbacks{};
    callbacks.save_yourself = {SaveYourself, shared.get()};
    callbacks.die = {Die, shared.get()};
    callbacks.save_complete = {SaveComplete, nullptr};
    callbacks.shutdown_cancelled = {ShutdownCancelled, nullptr};
    const unsigned long mask = SmcSaveYourselfProcMask | SmcDieProcMask | SmcSaveCompleteProcMask |
                               SmcShutdownCancelledProcMask;
    char* clientId = nullptr;
    char error[256] = {};
    SmcConn smc = SmcOpenConnection(address.data(), nullptr, SmProtoMajor, SmProtoMinor, mask,
                                    &callbacks, previousId.empty() ? nullptr : previousId.data(),
                                    &clientId, sizeof error, error);
    const std::string id = clientId ? clientId : "";
    std::free(clientId);
    if (smc)
        shared->HandOver(smc, id);
}

} // namespace

void SessionClient::Shared::AnswerSaveRequest(SmcConn smc) const {
    SendProperties(smc, properties, restartSwitch);
    SmcSaveYourselfDone(smc, True);
}

void SessionClient::Shared::PostDie() {
    const std::lock_guard lock(mutex);
    if (SessionClient* target = client)
        QMetaObject::invokeMethod(
            target, [target] { target->Die(); }, Qt::QueuedConnection);
}

void SessionClient::Shared::HandOver(SmcConn smc, const std::string& clientId) {
    const std::lock_guard lock(mutex);
    if (!client) {
        SmcCloseConnection(smc, 0, nullptr);
        return;
    }
    auto* connection = new Connection{smc, clientId, nullptr};
    SessionClient* target = client;
    QMetaObject::invokeMethod(
        target, [target, connection] { target->Adopt(connection); }, Qt::QueuedConnection);
}

SessionClient::SessionClient(const std::string& managerAddress, std::string previousId,
                             Properties properties, RestartSwitchMaker restartSwitch,
                             std::function<void()> onDie)
    : m_shared(std::make_shared<Shared>(std::move(properties))),
      m_restartSwitch(std::move(restartSwitch)), m_onDie(std::move(onDie)) {
    InstallQuietHandlers();
    m_shared->client = this;
    // A restored copy asks for the id it had, which the manager nearly always
    // gives again: the leader names it at once, so that a window manager
    // restoring the session finds it when the first window maps, before the
    // manager has answered. Adopt names the id the manager gives.
    if (!previousId.empty())
        NameSessionClientOnLeader(previousId);
    std::thread(Connect, m_shared, managerAddress, std::move(previousId)).detach();
}

SessionClient::~SessionClient() {
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->client = nullptr;
    }
    Close();
}

void SessionClient::Adopt(Connection* connection) {
    m_connection.reset(connection);
    m_shared->restartSwitch = m_restartSwitch(connection->clientId);
    NameSessionClientOnLeader(connection->clientId);
    const int socket = IceConnectionNumber(SmcGetIceConnection(connection->smc));
    connection->notifier = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
    connect(connection->notifier.get(), &QSocketNotifier::activated, this,
            [this] { ProcessMessages(); });
}

void SessionClient::ProcessMessages() {
    if (!m_connection)
        return;
    IceProcessMessagesStatus status = IceProcessMessagesSuccess;
    {
        const PipeSignalHeld held;
        status = IceProcessMessages(SmcGetIceConnection(m_connection->smc), nullptr, nullptr);
    }
    if (status == IceProcessMessagesIOError) {
        Close();
    } else if (status == IceProcessMessagesConnectionClosed) {
        // The library has closed and freed the connection itself.
        m_connection->smc = nullptr;
        m_connection.reset();
    }
}

void SessionClient::Die() {
    Close();
    if (m_onDie)
        m_onDie();
}

void SessionClient::Close() {
    if (!m_connection)
        return;
    m_connection->notifier.reset();
    {
        const PipeSignalHeld held;
        SmcCloseConnection(m_connection->smc, 0, nullptr);
    }
    m_connection.reset();
}
