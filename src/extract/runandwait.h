#pragma once

#include "core/progressbar.h"
#include "extract/commandline.h"
#include "extract/converterrun.h"

#include <QString>
#include <chrono>
#include <optional>

namespace tabulark::extract {

// The import's slow-conversion progress: where the bar stood when the file's
// conversion began, and how many files the list holds.
struct Creep {
    int startValue = 0;
    int fileCount = 1;
};

// Rounds to the nearest whole number, an exact half going to the even neighbour.
int roundHalfEven(double value);

// The bar position the creep sets on a given poll, or nothing on polls where
// it leaves the position alone.
std::optional<int> creepPosition(const Creep& creep, int pollCounter);

// The caption shown on a given poll of a long conversion, or nothing while
// the conversion is still young.
std::optional<QString> waitCaption(const QString& caption, int pollCounter);

// Runs the converter and waits for it while the window's events go on. Its end
// is noticed at once; a timer counts polls (every 100 ms unless a test says
// otherwise) that drive the "Please wait.. N" caption and the creep. The bar's
// caption is put back (or set to "Progress Bar") at the end. A converter that
// cannot be started returns at once without touching the bar.
ConverterEnd runConverter(const ConverterCommand& command, core::ProgressBar& bar, const QString& caption,
                          std::optional<Creep> creep = std::nullopt,
                          std::chrono::milliseconds pollInterval = std::chrono::milliseconds(100));

// The wait of runConverter for a converter that is already running (started
// ahead of its turn); the caption counts from the moment the wait begins. A
// run that could not start returns at once without touching the bar.
ConverterEnd waitForConverter(ConverterRun& run, core::ProgressBar& bar, const QString& caption,
                              std::optional<Creep> creep = std::nullopt,
                              std::chrono::milliseconds pollInterval = std::chrono::milliseconds(100));

} // namespace tabulark::extract
