#include "extract/conversion.h"

#include "extract/chosenpages.h"
#include "extract/converterworkers.h"
#include "extract/pathtext.h"
#include "extract/provisioning.h"
#include "platform/files.h"
#include "platform/secretmemory.h"
#include "platform/shutdown.h"
#include "platform/tempfolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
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
QString freshName(const QString& folder, const QString& stem, const QString& suffix) {
    static std::atomic<unsigned> counter{0};
    for (;;) {
        QString candidate = folder + QStringLiteral("/%1-%2-%3%4")
                                         .arg(stem)
                                         .arg(QCoreApplication::applicationPid())
                                         .arg(counter.fetch_add(1))
                                         .arg(suffix);
        if (!platform::fileExists(candidate))
            return candidate;
    }
}

QString redirectedOutputFile(const QString& folder) {
    return freshName(folder, QStringLiteral("converted"), QStringLiteral(".txt"));
}

// A new empty file that only this user can read or write, for a decrypted copy
// (qpdf writes into it and keeps its mode); empty when it cannot be made.
QString privateCopyFile(const QString& folder) {
    QString path = freshName(folder, QStringLiteral("decrypted"), QStringLiteral(".pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return {};
    return path;
}

CommandRequest requestFor(const Conversion& conversion) {
    CommandRequest request;
    request.converterPath = conversion.converterPath;
    request.sourcePath = conversion.sourcePath;
    request.firstHundredPages = conversion.firstHundredPages;
    if (conversion.pages)
        request.pages = converterSpan(*conversion.pages);
    request.wordBoxes = conversion.wordBoxes;
    return request;
}

WorkerRequest workerRequest(const Conversion& conversion, const OutputLocation& location, bool withPassword) {
    WorkerRequest request;
    request.sourcePath = QFile::encodeName(conversion.sourcePath);
    request.outputPath = QFile::encodeName(location.outputFile);
    request.wordBoxes = conversion.wordBoxes;
    const CommandRequest pages = requestFor(conversion);
    if (pages.firstHundredPages) {
        request.firstPage = 1;
        request.lastPage = 100;
    } else if (pages.pages) {
        request.firstPage = pages.pages->first;
        request.lastPage = pages.pages->last.value_or(0);
    }
    if (withPassword)
        request.password = conversion.password.toUtf8(); // the bytes the converter takes on its command line
    return request;
}

// A protected file's conversion with its password (see convert): decrypted by
// qpdf into a private copy, which the converter converts into the planned
// location and which is deleted as soon as the converter has ended.
ConverterEnd convertDecrypted(const Conversion& conversion, const OutputLocation& location,
                              core::ProgressBar& bar, const QString& caption, std::optional<Creep> creep,
                              std::chrono::milliseconds pollInterval) {
    const QString decrypter = decrypterPath();
    if (decrypter.isEmpty()) {
        qCWarning(converterLog).noquote()
            << QStringLiteral("qpdf is not installed, so no password-protected file can be opened (Debian: "
                              "apt-get install qpdf).");
        return {};
    }
    const QString copy = privateCopyFile(conversion.workFolder);
    if (copy.isEmpty())
        return {};
    const auto deleteCopy = qScopeGuard([&] { platform::forceDelete(copy); });
    ConverterEnd end;
    {
        // qpdf reads the password up to its end on standard input, no line end needed.
        QByteArray password = conversion.password.toUtf8();
        ConverterRun decrypting(decryptionCommand(decrypter, conversion.sourcePath, copy), password,
                                decryptionEnd);
        platform::wipe(password);
        end = waitForConverter(decrypting, bar, caption, creep, pollInterval);
    }
    if (end.verdict != ConverterVerdict::Done)
        return end;
    CommandRequest request = requestFor(conversion);
    request.sourcePath = copy;
    request.outputFile = location.outputFile;
    return runConverter(converterCommand(request), bar, caption, creep, pollInterval);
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

ConverterCommand commandFor(const Conversion& conversion, const OutputLocation& location) {
    CommandRequest request = requestFor(conversion);
    if (location.redirected())
        request.outputFile = location.outputFile;
    return converterCommand(request);
}

std::unique_ptr<ConverterRun> startConversion(const Conversion& conversion, const OutputLocation& location,
                                              bool withPassword) {
    ConverterCommand command = commandFor(conversion, location);
    if (ConverterWorkers* workers = ConverterWorkers::forConverter(conversion.converterPath)) {
        WorkerRequest request = workerRequest(conversion, location, withPassword);
        auto run = std::make_unique<ConverterRun>(command, workers->start(request));
        if (request.password)
            platform::wipe(*request.password);
        return run;
    }
    return std::make_unique<ConverterRun>(command);
}

OutputLocation convert(const Conversion& conversion, core::ProgressBar& bar, const QString& caption,
                       std::optional<Creep> creep, std::chrono::milliseconds pollInterval,
                       const QSet<QString>& taken) {
    OutputLocation location = planOutput(conversion, taken);
    try {
        ConverterEnd end =
            waitForConverter(*startConversion(conversion, location), bar, caption, creep, pollInterval);
        if (!conversion.password.isEmpty() && end.verdict == ConverterVerdict::PasswordNeeded)
            end = ConverterWorkers::forConverter(conversion.converterPath)
                      ? waitForConverter(*startConversion(conversion, location, true), bar, caption, creep,
                                         pollInterval)
                      : convertDecrypted(conversion, location, bar, caption, creep, pollInterval);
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
