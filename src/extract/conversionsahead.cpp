#include "extract/conversionsahead.h"

#include "extract/chosenpages.h"
#include "platform/files.h"
#include "platform/shutdown.h"

namespace tabulark::extract {

namespace {

// Whether a conversion ahead has a converter that has not ended yet.
bool converting(const std::unique_ptr<ConverterRun>& run) {
    return run && run->running();
}

} // namespace

ConversionsAhead::~ConversionsAhead() {
    m_feeder = nullptr; // nothing more starts while the rest is ended
    while (!m_ahead.empty())
        discard(m_ahead.begin()->first);
}

int ConversionsAhead::running() const {
    int count = m_alsoRunning ? m_alsoRunning() : 0;
    for (const auto& [row, ahead] : m_ahead)
        if (converting(ahead.run))
            ++count;
    return count;
}

void ConversionsAhead::reach(int row) {
    m_current = row;
    m_next = std::max(m_next, row);
    topUp();
}

void ConversionsAhead::topUp() {
    while (m_feeder && !platform::shuttingDown() && m_next <= m_current + m_maxAhead &&
           running() < m_maxRunning) {
        const int row = m_next;
        const std::optional<Conversion> conversion = m_feeder(row);
        if (!conversion)
            return;
        ++m_next;
        Ahead ahead{*conversion, planOutput(*conversion, takenOutputs()), {}};
        ahead.run = startConversion(*conversion, ahead.location);
        if (ahead.run->started()) {
            // When one ends, the next file may start.
            ConverterRun* run = ahead.run.get();
            QObject::connect(
                run, &ConverterRun::ended, run, [this] { topUp(); }, Qt::QueuedConnection);
        } else {
            ahead.run.reset(); // its turn finds no output, as a conversion that could not start
        }
        m_ahead.emplace(row, std::move(ahead));
    }
}

bool ConversionsAhead::matches(int row, const Conversion& conversion) const {
    const auto found = m_ahead.find(row);
    return found != m_ahead.end() && found->second.conversion == conversion;
}

OutputLocation ConversionsAhead::finish(int row, core::ProgressBar& bar, const QString& caption,
                                        std::optional<Creep> creep, std::chrono::milliseconds pollInterval) {
    auto node = m_ahead.extract(row);
    Ahead& ahead = node.mapped();
    try {
        if (ahead.run)
            waitForConverter(*ahead.run, bar, caption, creep, pollInterval);
        settle(ahead);
    } catch (const platform::Abandoned&) {
        platform::forceDelete(ahead.location.outputFile); // the ended converter's partial text
        throw;
    }
    return ahead.location;
}

std::optional<ConversionsAhead::Ended> ConversionsAhead::ended(int row) {
    const auto found = m_ahead.find(row);
    if (found == m_ahead.end())
        return std::nullopt;
    Ahead& ahead = found->second;
    if (converting(ahead.run))
        return std::nullopt;
    settle(ahead);
    return Ended{ahead.conversion, ahead.location};
}

void ConversionsAhead::settle(Ahead& ahead) {
    if (std::exchange(ahead.settled, true))
        return;
    if (ahead.run)
        ahead.location.verdict = ahead.run->end().verdict;
    if (ahead.conversion.pages)
        keepChosenPages(ahead.location, *ahead.conversion.pages);
}

void ConversionsAhead::discard(int row) {
    auto node = m_ahead.extract(row);
    if (node.empty())
        return;
    Ahead& ahead = node.mapped();
    if (ahead.run)
        ahead.run->stop();
    platform::forceDelete(ahead.location.outputFile);
}

QSet<QString> ConversionsAhead::takenOutputs() const {
    QSet<QString> taken;
    for (const auto& [row, ahead] : m_ahead)
        taken.insert(ahead.location.outputPath);
    return taken;
}

} // namespace tabulark::extract
