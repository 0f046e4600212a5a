/*
 * Times the whole batch, from construction to destruction. Only the destructor writes anything,
 * and only when TABULARK_PHASE_TIMES is 1; it adds the process-wide phase times and the program's
 * resource use to that one line.
 */
#include "batch/phasereport.h"

#include "core/phasetimes.h"
#include "platform/resourceuse.h"

#include <QString>

namespace tabulark::batch {

PhaseReport::PhaseReport(QIODevice& errors) : m_errors(errors) {
    m_whole.start();
}

PhaseReport::~PhaseReport() {
    // Unset or non-numeric values read as 0, so anything but 1, "true" or "yes" included, keeps
    // the report silent.
    if (qEnvironmentVariableIntValue("TABULARK_PHASE_TIMES") != 1)
        return;
    using core::Phase;
    const auto phases = core::PhaseTimes::process().seconds();
    const auto of = [&](Phase phase) { return phases[static_cast<int>(phase)]; };
    const double whole = double(m_whole.nsecsElapsed()) / 1e9;
    const platform::ResourceUse use = platform::resourceUse();
    // Busy cores is this CPU time divided by the wall time: 12 s of CPU over a 4 s job gives 3.00,
    // and a zero wall time gives 0 instead of a division by zero.
    const double cpu = use.ownCpuSeconds + use.childrenCpuSeconds;
    m_errors.write(
        QStringLiteral("tabulark-batch phases: waiting for conversions %1 s, staging %2 s, reading %3 s, "
                       "writing %4 s, closing the file %5 s, other %6 s; whole job %7 s, CPU %8 s (own %9 s, "
                       "converters %10 s), busy cores %11, peak memory %12 MB\n")
            .arg(of(Phase::WaitingForConversions), 0, 'f', 2)
            .arg(of(Phase::Staging), 0, 'f', 2)
            .arg(of(Phase::Reading), 0, 'f', 2)
            .arg(of(Phase::Writing), 0, 'f', 2)
            .arg(of(Phase::Closing), 0, 'f', 2)
            .arg(of(Phase::Other), 0, 'f', 2)
            .arg(whole, 0, 'f', 2)
            .arg(cpu, 0, 'f', 2)
            .arg(use.ownCpuSeconds, 0, 'f', 2)
            .arg(use.childrenCpuSeconds, 0, 'f', 2)
            .arg(whole > 0 ? cpu / whole : 0, 0, 'f', 2)
            .arg(use.peakMegabytes, 0, 'f', 0)
            .toLocal8Bit());
}

} // namespace tabulark::batch
