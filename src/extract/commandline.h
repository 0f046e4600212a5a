#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tabulark::extract {

// A converter command: the text that names it in full (as the user would type
// it) and the argument vector that is actually started, never through a shell.
struct ConverterCommand {
    QString text;
    QStringList argv;
};

enum class PasswordKind { Owner, User };

// The pages a converter reads: from `first` to `last`, or to the end.
struct PageSpan {
    int first = 1;
    std::optional<int> last;
    bool operator==(const PageSpan&) const = default;
};

struct CommandRequest {
    QString converterPath;
    QString sourcePath;
    QString password; // empty: no password
    PasswordKind passwordKind = PasswordKind::Owner;
    bool firstHundredPages = false;               // the preview reads pages 1 to 100
    std::optional<PageSpan> pages = std::nullopt; // otherwise only these pages; nothing: every page
    QString outputFile;                           // empty: the converter names its own output
    bool wordBoxes = false;                       // each word with its box ("-tsv") instead of the text
};

ConverterCommand converterCommand(const CommandRequest& request);

// The command's text with the password, if it holds one, replaced by "***":
// the text a log may show.
QString maskedText(const ConverterCommand& command);

} // namespace tabulark::extract
