#pragma once

#include <exception>

namespace tabulark::platform {

// Closing the window ends the program at once, also while a handler waits
// inside a long operation. The waits notice the shutdown and unwind with
// Abandoned, which no reporting procedure traps, up to the handler's entry.
struct Abandoned : std::exception {
    const char* what() const noexcept override { return "The operation was abandoned: Tabulark is closing."; }
};

// Marks the program as closing and ends every converter it started.
void beginShutdown();
// Any thread may ask.
bool shuttingDown();
// Throws Abandoned once the program is closing.
void throwIfShuttingDown();

} // namespace tabulark::platform
