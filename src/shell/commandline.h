#pragma once

#include <QString>
#include <QStringList>

namespace tabulark::shell {

// What the window program is asked on its command line: tabulark [FILE|FOLDER]...
struct WindowCommandLine {
    enum class Request { Window, Help, Version, Error };
    Request request = Request::Window;
    QStringList paths; // to list, in the order given
    QString error;     // with Error: what is wrong, one line
};

// Reads the arguments after the program's name. "--help" ("-h") and
// "--version" win over anything else; after "--" every argument is a path.
WindowCommandLine readWindowCommandLine(const QStringList& arguments);

// The answer to "--help".
QString windowUsage();

} // namespace tabulark::shell
