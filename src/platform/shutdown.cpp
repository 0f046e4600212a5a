#include "platform/shutdown.h"

#include "platform/process.h"

#include <atomic>

namespace tabulark::platform {

namespace {
// Read also by worker threads, which take up no more work once it is set.
std::atomic<bool> g_shuttingDown = false;
} // namespace

void beginShutdown() {
    g_shuttingDown = true;
    killStartedProcesses();
}

bool shuttingDown() {
    return g_shuttingDown;
}

void throwIfShuttingDown() {
    if (g_shuttingDown)
        throw Abandoned();
}

} // namespace tabulark::platform
