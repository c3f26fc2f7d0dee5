// A small X session manager (XSMP over ICE) for the tests: it accepts
// clients, asks each to save its state right after it registers, as real
// managers do, and prints every restart command it is given, one line each:
//   RestartCommand<TAB>arg0<TAB>arg1...
// It first prints "SESSION_MANAGER=<address>" and runs until killed.

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Connections that are open now. WatchConnection alone changes this list, and main polls the
// sockets of the connections in it.
std::vector<IceConn> connections;

// ICElib calls this whenever a connection opens or closes, so code that accepts or closes one
// never has to touch the list itself.
void WatchConnection(IceConn connection, IcePointer, Bool opening, IcePointer*) {
    if (opening) {
        connections.push_back(connection);
    } else {
        for (auto it = connections.begin(); it != connections.end(); ++it)
            if (*it == connection) {
                connections.erase(it);
                // Erasing invalidates the iterator, so the loop must stop here.
                break;
            }
    }
}

// The client gets a newly generated ID whatever previous one it names. The reply has to go out
// before the save request, since a client is not registered until it has its ID. Returning nonzero
// accepts the registration.
Status RegisterClient(SmsConn client, SmPointer, char* /*previousId*/) {
    char* id = SmsGenerateClientID(client);
    SmsRegisterClientReply(client, id);
    // The library allocates the ID with malloc and leaves it to the caller.
    free(id);
    // A local save with no shutdown, no user interaction and no hurry. The client answers by
    // setting its properties, which reach SetProperties, and then reports that it is done.
    SmsSaveYourself(client, SmSaveLocal, False, SmInteractStyleNone, False);
    return 1;
}

// The callback owns the array and every property in it, so each property is freed whether or not
// it was printed, and the array last.
void SetProperties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(properties[i]->name, SmRestartCommand) == 0) {
            std::printf("RestartCommand");
            // Each value is one argument, counted by length and not necessarily ended by a null,
            // hence the precision in the format. Values "app" and "-x" print as RestartCommand,
            // tab, app, tab, -x.
            for (int v = 0; v < properties[i]->num_vals; ++v)
                std::printf("\t%.*s", properties[i]->vals[v].length,
                            static_cast<const char*>(properties[i]->vals[v].value));
            std::printf("\n");
            // Output to a pipe is buffered in blocks. Without the flush a waiting reader would not
            // see the line while the manager keeps running.
            std::fflush(stdout);
        }
        SmFreeProperty(properties[i]);
    }
    free(properties);
}

// A client that has saved waits for this answer before it goes on as usual.
void SaveYourselfDone(SmsConn client, SmPointer, Bool) { SmsSaveComplete(client); }

void CloseConnection(SmsConn client, SmPointer, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    // Fetched first, because SmsCleanUp frees the client object it is read from.
    IceConn connection = SmsGetIceConnection(client);
    SmsCleanUp(client);
    // Without negotiation the close does not wait for the other side to agree.
    IceSetShutdownNegotiation(connection, False);
    IceCloseConnection(connection);
}

// SmFreeReasons frees each string and then the array, which suits a list of names just as well.
void IgnoreDelete(SmsConn, SmPointer, int count, char** names) { SmFreeReasons(count, names); }
// SetProperties stores nothing, so the answer is an empty list; the client still needs one, as it
// waits for the reply.
void AnswerNoProperties(SmsConn client, SmPointer) { SmsReturnProperties(client, 0, nullptr); }
void RequestSave(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void InteractRequest(SmsConn, SmPointer, int) {}
void InteractDone(SmsConn, SmPointer, Bool) {}
void SaveYourselfPhase2(SmsConn, SmPointer) {}

// The library uses a callback only if its bit is in the mask, so a new callback needs both a bit
// and an assignment. Returning nonzero lets the client in.
Status NewClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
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
    // The transport name comes before the slash: "local/host" passes, "tcp/host" and a null host
    // do not.
    return host && (std::strncmp(host, "local/", 6) == 0 || std::strncmp(host, "unix/", 5) == 0);
}

} // namespace

int main() {
    char error[256] = {};
    // This registers the session protocol with ICE, so it must come before any connection is
    // accepted.
    if (!SmsInitialize("quandrel-test-manager", "1.0", NewClient, nullptr, AcceptHost,
                       sizeof error, error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    // ICElib's default handler ends the process. With one that returns, IceProcessMessages reports
    // the I/O error to the loop below instead.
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

    for (;;) {
        std::vector<pollfd> fds;
        for (int i = 0; i < listenCount; ++i)
            fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        for (IceConn connection : connections)
            fds.push_back({IceConnectionNumber(connection), POLLIN, 0});
        // There is no timeout, so the manager sleeps until a socket has something. A failing poll
        // ends the program.
        if (poll(fds.data(), fds.size(), -1) < 0)
            return 1;
        for (int i = 0; i < listenCount; ++i) {
            if (!(fds[static_cast<size_t>(i)].revents & POLLIN))
                continue;
            IceAcceptStatus status;
            IceAcceptConnection(listeners[i], &status);
        }
        const std::vector<IceConn> open = connections;
        for (size_t k = 0; k < open.size(); ++k) {
            if (!(fds[static_cast<size_t>(listenCount) + k].revents & (POLLIN | POLLHUP)))
                continue;
            // Only an I/O error leaves the closing to this loop. After an orderly goodbye
            // CloseConnection has already closed the connection, and closing it again would use a
            // dead pointer.
            if (IceProcessMessages(open[k], nullptr, nullptr) == IceProcessMessagesIOError) {
                IceSetShutdownNegotiation(open[k], False);
                IceCloseConnection(open[k]);
            }
        }
    }
}
