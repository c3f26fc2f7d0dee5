/*
 * Collects the compositor's global names through a registry listener that fills a local vector
 * during one blocking roundtrip.
 */
#include "kit/qt/WaylandGlobals.h"

#include <wayland-client.h>

#include <cstdint>

namespace {

void AddGlobal(void* data, wl_registry* /*registry*/, std::uint32_t /*name*/, const char* interface,
               std::uint32_t /*version*/) {
    // Builds a string of its own, as `interface` need not outlive the callback.
    static_cast<std::vector<std::string>*>(data)->emplace_back(interface);
}

// Does nothing, but must exist: libwayland calls through the listener's entry for each removal.
void RemoveGlobal(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

const wl_registry_listener registryListener = {AddGlobal, RemoveGlobal};

} // namespace

std::optional<std::vector<std::string>> OfferedWaylandGlobals() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return std::nullopt;
    std::vector<std::string> globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    // The registry announces every global before it answers the roundtrip.
    const bool answered = wl_display_roundtrip(display) >= 0;
    // The registry is a proxy on this display, so it goes before the disconnect.
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered)
        return std::nullopt;
    return globals;
}
