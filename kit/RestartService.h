#pragma once

// Registers the process with the desktop session manager (XSMP) for restart.
// The restart command is the executable's absolute path, the arguments as the
// process received them, and "/RestartByRestartManager:{GUID}" with a GUID
// made new at every start, unless that exact switch is already there. Where
// no session manager runs, nothing is registered and nothing is reported.
void RegisterApplicationRestart();
