#pragma once

#include <QString>
#include <QStringList>

namespace tabulark::extract {

// A converter command: the text that names it in full (as the user would type
// it) and the argument vector that is actually started, never through a shell.
struct ConverterCommand {
    QString text;
    QStringList argv;
};

enum class PasswordKind { Owner, User };

struct CommandRequest {
    QString converterPath;
    QString sourcePath;
    QString password; // empty: no password
    PasswordKind passwordKind = PasswordKind::Owner;
    bool firstHundredPages = false; // the preview reads pages 1 to 100
    bool wordBoxes = false;         // each word with its box ("-tsv") instead of the text
    QString outputFile;             // empty: the converter names its own output
};

ConverterCommand converterCommand(const CommandRequest& request);

// The command's text with the password, if it holds one, replaced by "***":
// the text a log may show.
QString maskedText(const ConverterCommand& command);

} // namespace tabulark::extract
