#pragma once

#include <QElapsedTimer>
#include <QIODevice>

namespace tabulark::batch {

// With TABULARK_PHASE_TIMES set to 1, tells on standard error, when the batch
// ends, where the job's time went: the wall time of each phase, the CPU time
// of the program and of its converters, the busy cores on average (CPU time
// over wall time) and the program's peak memory. For benchmarks; silent
// otherwise.
class PhaseReport {
public:
    explicit PhaseReport(QIODevice& errors);
    ~PhaseReport();
    PhaseReport(const PhaseReport&) = delete;
    PhaseReport& operator=(const PhaseReport&) = delete;

private:
    QIODevice& m_errors;
    QElapsedTimer m_whole;
};

} // namespace tabulark::batch
