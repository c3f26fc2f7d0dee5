#pragma once

#include <functional>

// What ends the running dialogs when Windows ends the session: the restart
// service's registration sets it, and the windows' default processing of
// WM_ENDSESSION runs it.
class SessionEnd {
public:
    static void Set(std::function<void()> endDialogs);
    static void Run();
};
