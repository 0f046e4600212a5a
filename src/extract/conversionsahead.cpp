#include "extract/conversionsahead.h"

#include "platform/files.h"
#include "platform/process.h"
#include "platform/shutdown.h"

namespace tabulark::extract {

ConversionsAhead::~ConversionsAhead() {
    while (!m_ahead.empty())
        discard(m_ahead.begin()->first);
}

bool ConversionsAhead::hasRoom() const {
    // One place is the current file's.
    return int(m_ahead.size()) + 1 < m_maxRunning;
}

void ConversionsAhead::start(int row, const Conversion& conversion) {
    Ahead ahead{conversion, planOutput(conversion.sourcePath, takenOutputs()), std::make_unique<QProcess>()};
    if (!platform::startProcess(*ahead.process, commandFor(conversion, ahead.location).argv))
        ahead.process.reset(); // its turn finds no output, as a conversion that could not start
    m_ahead.emplace(row, std::move(ahead));
}

bool ConversionsAhead::matches(int row, const Conversion& conversion) const {
    const auto found = m_ahead.find(row);
    return found != m_ahead.end() && found->second.conversion.converterPath == conversion.converterPath &&
           found->second.conversion.sourcePath == conversion.sourcePath &&
           found->second.conversion.password == conversion.password &&
           found->second.conversion.firstHundredPages == conversion.firstHundredPages;
}

OutputLocation ConversionsAhead::finish(int row, shell::ProgressBar& bar, const QString& caption,
                                        std::optional<Creep> creep, std::chrono::milliseconds pollInterval) {
    auto node = m_ahead.extract(row);
    Ahead& ahead = node.mapped();
    try {
        if (ahead.process)
            waitForConverter(*ahead.process, bar, caption, creep, pollInterval);
    } catch (const platform::Abandoned&) {
        platform::forceDelete(ahead.location.outputFile); // the ended converter's partial text
        throw;
    }
    return ahead.location;
}

void ConversionsAhead::discard(int row) {
    auto node = m_ahead.extract(row);
    if (node.empty())
        return;
    Ahead& ahead = node.mapped();
    if (ahead.process && ahead.process->state() != QProcess::NotRunning) {
        ahead.process->kill();
        ahead.process->waitForFinished(-1);
    }
    platform::forceDelete(ahead.location.outputFile);
}

QSet<QString> ConversionsAhead::takenOutputs() const {
    QSet<QString> taken;
    for (const auto& [row, ahead] : m_ahead)
        taken.insert(ahead.location.outputPath);
    return taken;
}

} // namespace tabulark::extract
