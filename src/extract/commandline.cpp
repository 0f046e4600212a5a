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

} // namespace

ConverterCommand converterCommand(const CommandRequest& request) {
    ConverterCommand command;
    command.text = quoted(request.converterPath);
    command.argv << request.converterPath;
    if (!request.password.isEmpty()) {
        const QString option =
            request.passwordKind == PasswordKind::Owner ? QStringLiteral("-opw") : QStringLiteral("-upw");
        command.text +=
            QLatin1Char(' ') + option + QLatin1Char(' ') + quoted(request.password) + QLatin1Char(' ');
        command.argv << option << request.password;
    }
    if (request.firstHundredPages) {
        command.text += QStringLiteral(" -f 1 -l 100 ");
        command.argv << QStringLiteral("-f") << QStringLiteral("1") << QStringLiteral("-l")
                     << QStringLiteral("100");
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

} // namespace tabulark::extract
