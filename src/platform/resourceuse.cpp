#include "platform/resourceuse.h"

#include <sys/resource.h>

namespace tabulark::platform {

namespace {

double seconds(const rusage& use) {
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

} // namespace

ResourceUse resourceUse() {
    rusage own{}, children{};
    getrusage(RUSAGE_SELF, &own);
    getrusage(RUSAGE_CHILDREN, &children);
    return {seconds(own), seconds(children), double(own.ru_maxrss) / 1024}; // ru_maxrss is in KiB
}

} // namespace tabulark::platform
