#pragma once

#include "platform/prompts.h"

#include <QIODevice>
#include <functional>

namespace tabulark::batch {

// The prompts of a run without a window: messages become lines on standard
// error, a password is read from the terminal without echo, and the dialogs a
// batch never needs answer as if cancelled.
class TerminalPrompts final : public platform::Prompts {
public:
    // Reads one secret line after showing its prompt; empty optional when none can be had.
    using SecretReader = std::function<std::optional<QString>(const QString& prompt)>;

    // `beforeWriting` clears whatever holds the terminal line, such as a progress display.
    TerminalPrompts(QIODevice& errors, SecretReader readSecret, std::function<void()> beforeWriting = {});

    platform::Answer message(const QString& caption, const QString& text, platform::Buttons buttons,
                             platform::Icon icon) override;
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& defaultAnswer,
                                 platform::Echo echo) override;
    QString browseForFolder(const QString&, const QString&) override { return {}; }
    QString openFiles(const platform::OpenFilesRequest&) override { return {}; }
    void openFolder(const QString&) override {}

    // Warnings and failures told so far (each failed step of a run is one).
    int problemsTold() const { return m_problems; }

    // Quiet: the closing "Done." is not told; the files that could not be read still are.
    void setQuiet(bool quiet) { m_quiet = quiet; }

    // Writes the text as lines: the program's CR, CR LF and LF breaks alike.
    void writeLines(const QString& text);

private:
    QIODevice& m_errors;
    SecretReader m_readSecret;
    std::function<void()> m_beforeWriting;
    int m_problems = 0;
    bool m_quiet = false;
};

} // namespace tabulark::batch
