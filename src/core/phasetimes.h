#pragma once

#include <array>
#include <chrono>

namespace tabulark::core {

// The parts of an import run whose time a benchmark weighs against each other.
enum class Phase {
    Other,
    WaitingForConversions, // the run's thread waits for the converter's text
    Staging,               // converter output copied into the staging file
    Reading,               // text read into the workbook's cells
    Writing,               // the workbook written to a file
    Closing,               // a workbook file written while converting finished and put in place
};
inline constexpr int kPhaseCount = 6;

// Where the time of the thread that runs the import goes, phase by phase, from
// the first scope on. Scopes nest: time belongs to the innermost open one.
// One clock serves the whole process; it costs a clock reading per scope.
class PhaseTimes {
public:
    static PhaseTimes& process();

    // Seconds spent in each phase so far, by the Phase's value.
    std::array<double, kPhaseCount> seconds() const;

private:
    friend class PhaseScope;
    using Clock = std::chrono::steady_clock;
    Phase enter(Phase phase);

    Phase m_current = Phase::Other;
    Clock::time_point m_since = Clock::now();
    std::array<Clock::duration, kPhaseCount> m_spent{};
};

// Counts the time until it ends to its phase, then goes back to the one before.
class PhaseScope {
public:
    explicit PhaseScope(Phase phase) : m_outer(PhaseTimes::process().enter(phase)) {}
    ~PhaseScope() { PhaseTimes::process().enter(m_outer); }
    PhaseScope(const PhaseScope&) = delete;
    PhaseScope& operator=(const PhaseScope&) = delete;

private:
    Phase m_outer;
};

} // namespace tabulark::core
