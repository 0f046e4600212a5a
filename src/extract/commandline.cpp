#include "extract/commandline.h"

namespace tabulark::extract {

namespace {

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A path that starts with "-" would read as an option to the converter.
QString asArgument(const QString& path) {
    return path.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + path : path;
}

const QLatin1String kOwnerOption("-opw");
const QLatin1String kUserOption("-upw");

// How the text gives the password after its option.
QString passwordText(const QString& option, const QString& password) {
    return option + QLatin1Char(' ') + quoted(password);
}

} // namespace

ConverterCommand converterCommand(const CommandRequest& request) {
    ConverterCommand command;
    command.text = quoted(request.converterPath);
    command.argv << request.converterPath;
    if (request.wordBoxes) {
        command.text += QStringLiteral(" -tsv");
        command.argv << QStringLiteral("-tsv");
    }
    if (!request.password.isEmpty()) {
        const QString option = request.passwordKind == PasswordKind::Owner ? kOwnerOption : kUserOption;
        command.text += QLatin1Char(' ') + passwordText(option, request.password) + QLatin1Char(' ');
        command.argv << option << request.password;
    }
    if (request.firstHundredPages) {
        command.text += QStringLiteral(" -f 1 -l 100 ");
        command.argv << QStringLiteral("-f") << QStringLiteral("1") << QStringLiteral("-l")
                     << QStringLiteral("100");
    } else if (request.pages) {
        // Written as the preview's page options are.
        command.text += QStringLiteral(" -f %1 ").arg(request.pages->first);
        command.argv << QStringLiteral("-f") << QString::number(request.pages->first);
        if (request.pages->last) {
            command.text += QStringLiteral("-l %1 ").arg(*request.pages->last);
            command.argv << QStringLiteral("-l") << QString::number(*request.pages->last);
        }
    } else if (request.password.isEmpty()) {
        command.text += QLatin1Char(' ');
    }
    command.text += quoted(request.sourcePath);
    command.argv << asArgument(request.sourcePath);
    if (!request.outputFile.isEmpty()) {
        command.text += QLatin1Char(' ') + quoted(request.outputFile);
        command.argv << asArgument(request.outputFile);
    }
    return command;
}

QString maskedText(const ConverterCommand& command) {
    QString text = command.text;
    // Paths never reach the arguments as a bare option (see asArgument), so the
    // first option found is the password's, and the password follows it.
    for (qsizetype i = 1; i + 1 < command.argv.size(); ++i) {
        const QString& option = command.argv[i];
        if (option == kOwnerOption || option == kUserOption) {
            text.replace(passwordText(option, command.argv[i + 1]),
                         passwordText(option, QStringLiteral("***")));
            break;
        }
    }
    return text;
}

} // namespace tabulark::extract
