#pragma once

#include "extract/provisioning.h"
#include "platform/failure.h"

#include <QCoreApplication>
#include <QString>
#include <cstdio>

namespace tabulark::bench {

// The converter a benchmark runs by itself, found as the program finds its
// own; empty, after saying why on standard error, when there is none.
inline QString systemConverter() {
    try {
        return extract::converterBuild(QCoreApplication::applicationDirPath(), extract::systemAddressWidth());
    } catch (const platform::Failure& failure) {
        std::fprintf(stderr, "%s\n", qPrintable(failure.description()));
        return {};
    }
}

} // namespace tabulark::bench
