#pragma once

namespace tabulark::platform {

// Lets pending window events run, as long operations do between their steps.
void letEventsRun();

} // namespace tabulark::platform
