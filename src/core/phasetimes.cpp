/*
 * Keeps one process-wide tally of time per phase: each switch charges the time since the previous
 * switch to the phase that was current, and seconds adds the still-running stretch to a copy
 * without changing the tally.
 */
#include "core/phasetimes.h"

#include <utility>

namespace tabulark::core {

PhaseTimes& PhaseTimes::process() {
    static PhaseTimes times;
    return times;
}

Phase PhaseTimes::enter(Phase phase) {
    const Clock::time_point now = Clock::now();
    m_spent[static_cast<int>(m_current)] += now - m_since;
    m_since = now;
    // The previous phase is returned so PhaseScope can switch back to it when it ends.
    return std::exchange(m_current, phase);
}

std::array<double, kPhaseCount> PhaseTimes::seconds() const {
    std::array<Clock::duration, kPhaseCount> spent = m_spent;
    spent[static_cast<int>(m_current)] += Clock::now() - m_since;
    std::array<double, kPhaseCount> result{};
    for (int i = 0; i < kPhaseCount; ++i)
        result[i] = std::chrono::duration<double>(spent[i]).count();
    return result;
}

} // namespace tabulark::core
