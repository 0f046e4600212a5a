#include "extract/conversion.h"

#include "extract/pathtext.h"
#include "platform/files.h"
#include "platform/shutdown.h"
#include "platform/tempfolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <atomic>

namespace tabulark::extract {

namespace {

// The file the converter writes when no output file is named.
QString convertersOwnOutput(const QString& sourcePath) {
    if (sourcePath.endsWith(QLatin1String(".pdf")) || sourcePath.endsWith(QLatin1String(".PDF")))
        return sourcePath.chopped(4) + QStringLiteral(".txt");
    return sourcePath + QStringLiteral(".txt");
}

// A fresh name in the private temporary folder, which no other user can write.
QString redirectedOutputFile() {
    static std::atomic<unsigned> counter{0};
    const QString folder = platform::temporaryFolder();
    for (;;) {
        const QString candidate = folder + QStringLiteral("/converted-%1-%2.txt")
                                               .arg(QCoreApplication::applicationPid())
                                               .arg(counter.fetch_add(1));
        if (!platform::fileExists(candidate))
            return candidate;
    }
}

} // namespace

OutputLocation planOutput(const QString& sourcePath, const QSet<QString>& taken) {
    QString stripped = sourcePath;
    OutputLocation location;
    location.outputPath = StripExtension(stripped) + QStringLiteral(".txt");
    location.outputFile = location.outputPath;
    const bool namesAgree = convertersOwnOutput(sourcePath) == location.outputPath;
    if (!namesAgree || taken.contains(location.outputPath) || platform::fileExists(location.outputPath) ||
        !platform::isWritableFolder(QFileInfo(sourcePath).absolutePath()))
        location.outputFile = redirectedOutputFile();
    return location;
}

CommandLine commandFor(const Conversion& conversion, const OutputLocation& location, PasswordKind kind) {
    CommandRequest request;
    request.converterPath = conversion.converterPath;
    request.sourcePath = conversion.sourcePath;
    request.password = conversion.password;
    request.passwordKind = kind;
    request.firstHundredPages = conversion.firstHundredPages;
    if (location.redirected())
        request.outputFile = location.outputFile;
    return converterCommand(request);
}

OutputLocation convert(const Conversion& conversion, core::ProgressBar& bar, const QString& caption,
                       std::optional<Creep> creep, std::chrono::milliseconds pollInterval,
                       const QSet<QString>& taken) {
    const OutputLocation location = planOutput(conversion.sourcePath, taken);
    try {
        RunAndWait(commandFor(conversion, location), bar, caption, creep, pollInterval);
        if (!conversion.password.isEmpty() && !platform::fileExists(location.outputFile))
            RunAndWait(commandFor(conversion, location, PasswordKind::User), bar, caption, creep,
                       pollInterval);
    } catch (const platform::Abandoned&) {
        // The program is closing: the ended converter's partial text goes too. The
        // output file was planned where no file stood, so it is never the user's.
        platform::forceDelete(location.outputFile);
        throw;
    }
    return location;
}

} // namespace tabulark::extract
