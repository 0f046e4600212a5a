#pragma once

namespace tabulark::platform {

// What this process has used of the machine so far.
struct ResourceUse {
    double ownCpuSeconds = 0;      // user and system time of this process
    double childrenCpuSeconds = 0; // of its children that have ended (converters)
    double peakMegabytes = 0;      // the most memory this process held at once
};

ResourceUse resourceUse();

} // namespace tabulark::platform
