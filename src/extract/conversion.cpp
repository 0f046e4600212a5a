#include "extract/conversion.h"

#include "extract/chosenpages.h"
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

// A fresh name in the work folder, which no other user can write.
QString redirectedOutputFile(const QString& folder) {
    static std::atomic<unsigned> counter{0};
    for (;;) {
        QString candidate = folder + QStringLiteral("/converted-%1-%2.txt")
                                         .arg(QCoreApplication::applicationPid())
                                         .arg(counter.fetch_add(1));
        if (!platform::fileExists(candidate))
            return candidate;
    }
}

} // namespace

OutputLocation outputBeside(const QString& sourcePath) {
    const QString outputPath = withoutExtension(sourcePath) + QStringLiteral(".txt");
    return {outputPath, outputPath};
}

OutputLocation planOutput(const QString& sourcePath, const QString& workFolder, const QSet<QString>& taken) {
    OutputLocation location = outputBeside(sourcePath);
    const bool namesAgree = convertersOwnOutput(sourcePath) == location.outputPath;
    if (!namesAgree || taken.contains(location.outputPath) || platform::fileExists(location.outputPath) ||
        !platform::isWritableFolder(QFileInfo(sourcePath).absolutePath()))
        location.outputFile = redirectedOutputFile(workFolder);
    return location;
}

OutputLocation planOutput(const Conversion& conversion, const QSet<QString>& taken) {
    OutputLocation location = planOutput(conversion.sourcePath, conversion.workFolder, taken);
    location.wordBoxes = conversion.wordBoxes;
    if (conversion.wordBoxes && !location.redirected())
        location.outputFile = redirectedOutputFile(conversion.workFolder);
    return location;
}

ConverterCommand commandFor(const Conversion& conversion, const OutputLocation& location, PasswordKind kind) {
    CommandRequest request;
    request.converterPath = conversion.converterPath;
    request.sourcePath = conversion.sourcePath;
    request.password = conversion.password;
    request.passwordKind = kind;
    request.firstHundredPages = conversion.firstHundredPages;
    if (conversion.pages)
        request.pages = converterSpan(*conversion.pages);
    request.wordBoxes = conversion.wordBoxes;
    if (location.redirected())
        request.outputFile = location.outputFile;
    return converterCommand(request);
}

OutputLocation convert(const Conversion& conversion, core::ProgressBar& bar, const QString& caption,
                       std::optional<Creep> creep, std::chrono::milliseconds pollInterval,
                       const QSet<QString>& taken) {
    OutputLocation location = planOutput(conversion, taken);
    try {
        ConverterEnd end = runConverter(commandFor(conversion, location), bar, caption, creep, pollInterval);
        if (!conversion.password.isEmpty() && !platform::fileExists(location.outputFile))
            end = runConverter(commandFor(conversion, location, PasswordKind::User), bar, caption, creep,
                               pollInterval);
        location.verdict = end.verdict;
        if (conversion.pages)
            keepChosenPages(location, *conversion.pages);
    } catch (const platform::Abandoned&) {
        // The program is closing: the ended converter's partial text goes too. The
        // output file was planned where no file stood, so it is never the user's.
        platform::forceDelete(location.outputFile);
        throw;
    }
    return location;
}

} // namespace tabulark::extract
