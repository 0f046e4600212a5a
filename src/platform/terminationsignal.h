#pragma once

#include <functional>

namespace tabulark::platform {

// Calls the handler from the event loop when the program is asked to end by
// SIGTERM, SIGINT or SIGHUP (a logout, a kill, Ctrl+C in a terminal), so that
// it can close its window as if the user had.
void onTerminationRequest(std::function<void()> handler);

} // namespace tabulark::platform
