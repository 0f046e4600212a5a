#include "platform/events.h"

#include <QCoreApplication>

namespace tabulark::platform {

void letEventsRun() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace tabulark::platform
