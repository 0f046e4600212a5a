#pragma once

namespace tabulark::platform {

// Lets pending window events run, as long operations do between their steps.
// Throws Abandoned when the program began closing meanwhile.
void letEventsRun();

} // namespace tabulark::platform
