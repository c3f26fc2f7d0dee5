#pragma once

#include <optional>
#include <string>
#include <vector>

// The interface names of the globals that the compositor named by
// WAYLAND_DISPLAY offers, read over a connection of its own that is closed
// again (one roundtrip), or nothing when no compositor answers.
std::optional<std::vector<std::string>> OfferedWaylandGlobals();
