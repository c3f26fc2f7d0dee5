// A small X session manager (XSMP over ICE) for the tests: it accepts
// clients, asks each to save its state right after it registers, as real
// managers do, and prints what it hears, one line each:
//   PreviousId<TAB>client id                 (a client asks for an id it had)
//   Rejected                                  (... and does not get it)
//   Registered<TAB>client id
//   <property name><TAB>value<TAB>value...   (e.g. RestartCommand<TAB>arg0<TAB>arg1)
//   SaveYourselfDone
//   CloseConnection
// Values are printed byte for byte, except that a backslash, a tab and a
// line feed are written \\, \t and \n.
// A client gets the id it asks for when this manager gave it out before and
// no client holds it now, as when a session is restored; otherwise the
// request fails (BadValue) and the client must register anew.
// It first prints "SESSION_MANAGER=<address>" and runs until killed.
//
// Commands on standard input, one a line, go to every registered client:
//   save       a save request
//   shutdown   a save request for a shutdown
//   cancel     the shutdown is cancelled
//   die        Die
//   hangup     a save request, then the connection is dropped unanswered
//   answer     (with --silent) start answering
// Options:
//   --silent   accept connections but say nothing until told "answer"
//   --refuse   refuse every client
//   --plain-ids  give ids of libSM's older form ("1", then digits), which
//              are no UUIDs, as some managers do

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<IceConn> connections;
std::vector<SmsConn> clients;
// Every id this manager gave out, and which client holds each now.
std::vector<std::string> issuedIds;
bool silent = false;
bool refuse = false;
bool plainIds = false;

void PrintValue(const char* bytes, int length) {
    for (int i = 0; i < length; ++i) {
        switch (bytes[i]) {
        case '\\':
            std::fputs("\\\\", stdout);
            break;
        case '\t':
            std::fputs("\\t", stdout);
            break;
        case '\n':
            std::fputs("\\n", stdout);
            break;
        default:
            std::putchar(bytes[i]);
        }
    }
}

void PrintLine(const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
}

void WatchConnection(IceConn connection, IcePointer, Bool opening, IcePointer*) {
    if (opening) {
        connections.push_back(connection);
    } else {
        for (auto it = connections.begin(); it != connections.end(); ++it)
            if (*it == connection) {
                connections.erase(it);
                break;
            }
    }
}

bool IsHeld(const std::string& id) {
    for (SmsConn client : clients) {
        char* held = SmsClientID(client);
        const bool same = held && id == held;
        free(held);
        if (same)
            return true;
    }
    return false;
}

// The id a client may have: a new one, or the one it asks for when that is free.
bool ChooseId(SmsConn client, const char* previousId, std::string& id) {
    if (!previousId) {
        if (plainIds) {
            char plain[32];
            std::snprintf(plain, sizeof plain, "1%d%04zu", static_cast<int>(getpid()),
                          issuedIds.size() + 1);
            id = plain;
        } else {
            char* generated = SmsGenerateClientID(client);
            id = generated;
            free(generated);
        }
        issuedIds.push_back(id);
        return true;
    }
    std::printf("PreviousId\t%s\n", previousId);
    id = previousId;
    const bool known = std::find(issuedIds.begin(), issuedIds.end(), id) != issuedIds.end();
    if (!known || IsHeld(id)) {
        PrintLine("Rejected");
        return false;
    }
    return true;
}

// libSM hands the previous id over for the manager to free.
Status RegisterClient(SmsConn client, SmPointer, char* previousId) {
    std::string id;
    const bool chosen = ChooseId(client, previousId, id);
    free(previousId);
    if (!chosen)
        return 0;
    SmsRegisterClientReply(client, id.data());
    std::printf("Registered\t%s\n", id.c_str());
    std::fflush(stdout);
    clients.push_back(client);
    SmsSaveYourself(client, SmSaveLocal, False, SmInteractStyleNone, False);
    return 1;
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i) {
        PrintValue(properties[i]->name, static_cast<int>(std::strlen(properties[i]->name)));
        for (int v = 0; v < properties[i]->num_vals; ++v) {
            std::putchar('\t');
            PrintValue(static_cast<const char*>(properties[i]->vals[v].value),
                       properties[i]->vals[v].length);
        }
        PrintLine("");
        SmFreeProperty(properties[i]);
    }
    free(properties);
}

void SaveYourselfDone(SmsConn client, SmPointer, Bool) {
    PrintLine("SaveYourselfDone");
    SmsSaveComplete(client);
}

void CloseConnection(SmsConn client, SmPointer, int count, char** reasons) {
    PrintLine("CloseConnection");
    SmFreeReasons(count, reasons);
    clients.erase(std::remove(clients.begin(), clients.end(), client), clients.end());
    IceConn connection = SmsGetIceConnection(client);
    SmsCleanUp(client);
    IceSetShutdownNegotiation(connection, False);
    IceCloseConnection(connection);
}

void IgnoreDelete(SmsConn, SmPointer, int count, char** names) { SmFreeReasons(count, names); }
void AnswerNoProperties(SmsConn client, SmPointer) { SmsReturnProperties(client, 0, nullptr); }
void RequestSave(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void InteractRequest(SmsConn, SmPointer, int) {}
void InteractDone(SmsConn, SmPointer, Bool) {}
void SaveYourselfPhase2(SmsConn, SmPointer) {}

Status NewClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks,
                 char** failureReason) {
    if (refuse) {
        *failureReason = strdup("this manager refuses every client");
        return 0;
    }
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    callbacks->register_client.callback = RegisterClient;
    callbacks->interact_request.callback = InteractRequest;
    callbacks->interact_done.callback = InteractDone;
    callbacks->save_yourself_request.callback = RequestSave;
    callbacks->save_yourself_phase2_request.callback = SaveYourselfPhase2;
    callbacks->save_yourself_done.callback = SaveYourselfDone;
    callbacks->close_connection.callback = CloseConnection;
    callbacks->set_properties.callback = SetProperties;
    callbacks->delete_properties.callback = IgnoreDelete;
    callbacks->get_properties.callback = AnswerNoProperties;
    return 1;
}

// A client that goes away is no reason to stop: the main loop closes its
// connection.
void IgnoreIoError(IceConn) {}

// Only clients on this machine's local sockets are let in, without a cookie.
Bool AcceptHost(char* host) {
    return host && (std::strncmp(host, "local/", 6) == 0 || std::strncmp(host, "unix/", 5) == 0);
}

// A client whose connection broke is gone without a word.
void ForgetClientsOn(IceConn connection) {
    for (auto it = clients.begin(); it != clients.end();) {
        if (SmsGetIceConnection(*it) == connection) {
            SmsCleanUp(*it);
            it = clients.erase(it);
        } else {
            ++it;
        }
    }
}

// A manager that fails in the middle of a save: the client's answer meets a
// closed socket.
void HangUp(SmsConn client) {
    SmsSaveYourself(client, SmSaveLocal, False, SmInteractStyleNone, False);
    IceConn connection = SmsGetIceConnection(client);
    IceFlush(connection);
    clients.erase(std::remove(clients.begin(), clients.end(), client), clients.end());
    SmsCleanUp(client);
    IceSetShutdownNegotiation(connection, False);
    IceCloseConnection(connection);
    PrintLine("HungUp");
}

void RunCommand(const std::string& command) {
    const std::vector<SmsConn> targets = clients;
    for (SmsConn client : targets) {
        if (command == "save")
            SmsSaveYourself(client, SmSaveLocal, False, SmInteractStyleNone, False);
        else if (command == "shutdown")
            SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleNone, False);
        else if (command == "cancel")
            SmsShutdownCancelled(client);
        else if (command == "die")
            SmsDie(client);
        else if (command == "hangup")
            HangUp(client);
    }
    if (command == "answer")
        silent = false;
}

// Reads what standard input holds and runs each whole line; false at its end.
bool ReadCommands(std::string& pending) {
    char buffer[256];
    const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    if (count <= 0)
        return false;
    pending.append(buffer, static_cast<size_t>(count));
    for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
        RunCommand(pending.substr(0, end));
        pending.erase(0, end + 1);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // A client that has gone makes writes fail, not end the manager.
    signal(SIGPIPE, SIG_IGN);
    for (int i = 1; i < argc; ++i) {
        silent = silent || std::strcmp(argv[i], "--silent") == 0;
        refuse = refuse || std::strcmp(argv[i], "--refuse") == 0;
        plainIds = plainIds || std::strcmp(argv[i], "--plain-ids") == 0;
    }
    char error[256] = {};
    if (!SmsInitialize("quandrel-test-manager", "1.0", NewClient, nullptr, AcceptHost, sizeof error,
                       error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    IceSetIOErrorHandler(IgnoreIoError);
    IceAddConnectionWatch(WatchConnection, nullptr);
    int listenCount = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&listenCount, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    for (int i = 0; i < listenCount; ++i)
        IceSetHostBasedAuthProc(listeners[i], AcceptHost);
    char* address = IceComposeNetworkIdList(listenCount, listeners);
    std::printf("SESSION_MANAGER=%s\n", address);
    std::fflush(stdout);

    bool commandsOpen = true;
    std::string pending;
    for (;;) {
        std::vector<pollfd> fds;
        for (int i = 0; i < listenCount; ++i)
            fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        // A silent manager leaves what its clients send unread.
        const std::vector<IceConn> open = connections;
        for (IceConn connection : open)
            fds.push_back({silent ? -1 : IceConnectionNumber(connection), POLLIN, 0});
        fds.push_back({commandsOpen ? STDIN_FILENO : -1, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0)
            return 1;
        for (int i = 0; i < listenCount; ++i) {
            if (!(fds[static_cast<size_t>(i)].revents & POLLIN))
                continue;
            IceAcceptStatus status;
            IceAcceptConnection(listeners[i], &status);
        }
        for (size_t k = 0; k < open.size(); ++k) {
            if (!(fds[static_cast<size_t>(listenCount) + k].revents & (POLLIN | POLLHUP)))
                continue;
            if (IceProcessMessages(open[k], nullptr, nullptr) == IceProcessMessagesIOError) {
                ForgetClientsOn(open[k]);
                IceSetShutdownNegotiation(open[k], False);
                IceCloseConnection(open[k]);
            }
        }
        if (fds.back().revents & (POLLIN | POLLHUP))
            commandsOpen = ReadCommands(pending);
    }
}
