#pragma once

#include "extract/conversion.h"

#include <QProcess>
#include <QSet>
#include <map>
#include <memory>

namespace tabulark::extract {

// Conversions of the files after the current one, started ahead so that the
// converter runs on every core while the run works through the list in order.
// A conversion started ahead is taken at its file's turn, or discarded (ended,
// its output removed) when it cannot be used. Whatever is still ahead when
// this goes away is ended and its output removed, so nothing is left behind.
class ConversionsAhead {
public:
    // maxRunning: how many conversions may run at once, the current file's included.
    explicit ConversionsAhead(int maxRunning) : m_maxRunning(maxRunning) {}
    ~ConversionsAhead();
    ConversionsAhead(const ConversionsAhead&) = delete;
    ConversionsAhead& operator=(const ConversionsAhead&) = delete;

    // How many more may be started ahead while the current file converts.
    bool hasRoom() const;
    // Starts the conversion (without password) of a later row's file.
    void start(int row, const Conversion& conversion);
    bool has(int row) const { return m_ahead.count(row) != 0; }
    // The row's conversion, if it was started ahead for exactly this conversion.
    bool matches(int row, const Conversion& conversion) const;
    // Waits for the row's conversion as RunAndWait waits, and returns where its text went.
    OutputLocation finish(int row, shell::ProgressBar& bar, const QString& caption,
                          std::optional<Creep> creep,
                          std::chrono::milliseconds pollInterval = std::chrono::milliseconds(100));
    // Ends a conversion that will not be used and removes its output.
    void discard(int row);
    // Output paths that conversions ahead are writing.
    QSet<QString> takenOutputs() const;

private:
    struct Ahead {
        Conversion conversion;
        OutputLocation location;
        std::unique_ptr<QProcess> process;
    };

    int m_maxRunning;
    std::map<int, Ahead> m_ahead;
};

} // namespace tabulark::extract
