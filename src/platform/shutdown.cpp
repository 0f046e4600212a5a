#include "platform/shutdown.h"

#include "platform/process.h"

namespace tabulark::platform {

namespace {
bool g_shuttingDown = false;
}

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
