#pragma once

#include <functional>

// Registers the program with the desktop's session manager (RestartService.cpp
// says how); `endDialogs` ends the kit's dialogs when the session ends.
// Without a session manager, nothing happens.
void StartRestartService(std::function<void()> endDialogs);
