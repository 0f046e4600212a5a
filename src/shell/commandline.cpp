#include "shell/commandline.h"

#include <algorithm>

namespace tabulark::shell {

WindowCommandLine readWindowCommandLine(const QStringList& arguments) {
    WindowCommandLine line;
    const qsizetype end = arguments.indexOf(QStringLiteral("--"));
    const QStringList options = end < 0 ? arguments : arguments.first(end);
    const auto asked = [&](std::initializer_list<const char*> names) {
        return std::ranges::any_of(names,
                                   [&](const char* name) { return options.contains(QLatin1String(name)); });
    };
    if (asked({"--help", "-h"})) {
        line.request = WindowCommandLine::Request::Help;
        return line;
    }
    if (asked({"--version"})) {
        line.request = WindowCommandLine::Request::Version;
        return line;
    }
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (i == end)
            continue;
        // A lone "-" is a name like any other; "-x" before "--" is an option, and none is known.
        if ((end < 0 || i < end) && argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            line.request = WindowCommandLine::Request::Error;
            line.error = QStringLiteral("tabulark: unknown option \"%1\"").arg(argument);
            return line;
        }
        line.paths << argument;
    }
    return line;
}

QString windowUsage() {
    return QStringLiteral("Usage: tabulark [FILE|FOLDER]...\n"
                          "Opens the Tabulark window. The PDF files given are added to its list in\n"
                          "the order given; a folder adds the PDF files of its whole tree.\n"
                          "\n"
                          "  -h, --help     show this help and end\n"
                          "  --version      show the version and end\n"
                          "  --             every argument after it is a file or folder\n"
                          "\n"
                          "Without a window, from a terminal or a script: tabulark-batch --help\n");
}

} // namespace tabulark::shell
