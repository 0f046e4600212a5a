/*
 * Runs pending Qt events, then throws if closing began during them.
 */
#include "platform/events.h"

#include "platform/shutdown.h"

#include <QCoreApplication>

namespace tabulark::platform {

void letEventsRun() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    throwIfShuttingDown();
}

} // namespace tabulark::platform
