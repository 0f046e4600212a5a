/*
 * Turns the program's messages and prompts into text on the error device for a run without a
 * window. Each message is first preceded by the optional beforeWriting callback, then normalised
 * to LF lines ending in a newline; warnings and critical messages are counted, and questions are
 * answered with the choice that lets the run go on. Only password prompts reach the secret reader;
 * every other input request gets no answer.
 */
#include "batch/terminalprompts.h"

#include "core/titles.h"
#include "import/importrun.h"

#include <QRegularExpression>

namespace tabulark::batch {

namespace {

// CR LF is tried before a lone CR, so "a\r\nb\rc" becomes "a\nb\nc" without an extra empty line;
// the static expression is compiled once.
QString asLines(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r"));
    QString lines = text;
    return lines.replace(breaks, QStringLiteral("\n"));
}

} // namespace

TerminalPrompts::TerminalPrompts(QIODevice& errors, SecretReader readSecret,
                                 std::function<void()> beforeWriting)
    : m_errors(errors), m_readSecret(std::move(readSecret)), m_beforeWriting(std::move(beforeWriting)) {}

void TerminalPrompts::writeLines(const QString& text) {
    if (m_beforeWriting)
        m_beforeWriting();
    QString lines = asLines(text);
    if (!lines.endsWith(QLatin1Char('\n')))
        lines += QLatin1Char('\n');
    m_errors.write(lines.toLocal8Bit());
}

platform::Answer TerminalPrompts::message(const QString& caption, const QString& text,
                                          platform::Buttons buttons, platform::Icon icon) {
    // Counted before quiet mode can shorten or drop the text, so problemsTold includes messages
    // that are never written.
    if (icon == platform::Icon::Warning || icon == platform::Icon::Critical)
        ++m_problems;
    QString told = text;
    // Only the leading kDone is cut; what follows it is still written, and a message that held
    // nothing else is dropped entirely.
    if (m_quiet && told.startsWith(import::kDone)) {
        told = told.sliced(import::kDone.size()).trimmed();
        if (told.isEmpty())
            return platform::Answer::Ok;
    }
    // The default short title adds nothing on a terminal, so such messages are written as bare
    // lines.
    writeLines(caption == core::kShortTitle ? told : caption + QStringLiteral(": ") + told);
    // Nobody is there to answer: a question takes the answer that goes on.
    switch (buttons) {
    case platform::Buttons::Ok:
    case platform::Buttons::OkCancel:
        return platform::Answer::Ok;
    case platform::Buttons::YesNo:
    case platform::Buttons::YesNoCancel:
        return platform::Answer::Yes;
    }
    // Reached only for a Buttons value outside the cases above.
    return platform::Answer::Ok;
}

std::optional<QString> TerminalPrompts::input(const QString& caption, const QString& prompt, const QString&,
                                              platform::Echo echo) {
    // Plain text input cannot be answered here; the default answer is ignored too.
    if (echo != platform::Echo::Password)
        return std::nullopt;
    if (m_beforeWriting)
        m_beforeWriting();
    return m_readSecret(caption + QStringLiteral(": ") + asLines(prompt) + QStringLiteral("\nPassword: "));
}

} // namespace tabulark::batch
