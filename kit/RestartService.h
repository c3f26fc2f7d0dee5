#pragma once

#include <functional>

// Registers the process with the desktop session manager (XSMP, on X11 and
// Wayland alike) for restart. The restart command is the executable's
// absolute path, the user's arguments byte for byte as the process received
// them, and one restart switch, "/RestartByRestartManager:{GUID}", that
// names the client id the manager gave (RestartSwitch.h). A process that a
// restored session started has such a switch as its last argument: it
// registers under the id the switch names, so that its command stays the
// same however often the session is restored. When the manager says Die, the
// program ends whatever is open, as at the end of the desktop session: the
// menus and the toolkit's boxes, then whatever `endDialogs` ends (the
// application's own dialogs). Where no session manager answers, nothing is
// registered, nothing is reported and nothing waits.
void RegisterApplicationRestart(std::function<void()> endDialogs);
