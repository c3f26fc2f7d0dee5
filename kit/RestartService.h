#pragma once

#include <functional>

// Registers the process with the desktop session manager (XSMP, on X11 and
// Wayland alike) for restart. The restart command is the executable's
// absolute path, the arguments byte for byte as the process received them,
// and "/RestartByRestartManager:{GUID}" with a GUID made new at every start,
// unless that exact switch is already there. When the manager says Die, the
// program ends whatever is open, as at the end of the desktop session: the
// menus and the toolkit's boxes, then whatever `endDialogs` ends (the
// application's own dialogs). Where no session manager answers, nothing is
// registered, nothing is reported and nothing waits.
void RegisterApplicationRestart(std::function<void()> endDialogs);
