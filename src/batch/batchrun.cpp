#include "batch/batchrun.h"

#include "batch/batchhost.h"
#include "batch/commandline.h"
#include "batch/fileslist.h"
#include "batch/passwordfile.h"
#include "batch/phasereport.h"
#include "core/exclusiveoperation.h"
#include "extract/provisioning.h"
#include "filelist/folderwalk.h"
#include "import/importrun.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/shutdown.h"
#include "platform/tempfolder.h"
#include "platform/terminal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

namespace tabulark::batch {

namespace {

const QString kProgramName = QStringLiteral("tabulark-batch");

void tell(QIODevice& device, const QString& text) {
    device.write((text + QLatin1Char('\n')).toLocal8Bit());
}

// A work folder of this run's own inside the private temporary folder,
// removed with everything in it (the converter copy included) at the end.
std::unique_ptr<QTemporaryDir> makeWorkFolder() {
    auto folder =
        std::make_unique<QTemporaryDir>(platform::temporaryFolder() + QStringLiteral("/batch-XXXXXX"));
    if (!folder->isValid())
        throw platform::Failure(QStringLiteral("Cannot create a work folder: %1").arg(folder->errorString()));
    return folder;
}

// Files in the order given, each folder's files in its place, taken as the
// folder scan takes them.
void gatherFiles(const BatchSettings& settings, platform::Prompts& prompts, filelist::FileList& list) {
    const QString pattern = QStringLiteral("*.") + settings.extension;
    for (const QString& path : settings.paths) {
        const QFileInfo info(path);
        if (!info.isDir()) {
            list.appendRow(path);
            continue;
        }
        QStringList folders{QDir::cleanPath(path) + QLatin1Char('/')};
        filelist::FolderCollector(prompts).collectSubFolders(folders, true);
        filelist::appendFolderFiles(list, folders, pattern);
    }
}

// Problems that stop the batch before any file is converted. A name that
// does not exist is not one of them: the run tells it among the files not read.
std::optional<QString> problemBeforeStart(const BatchSettings& settings) {
    const QFileInfo output(settings.output);
    if (output.isDir())
        return QStringLiteral("cannot write %1: it is a folder").arg(settings.output);
    if (!platform::isWritableFolder(output.absolutePath()))
        return QStringLiteral("cannot write %1: the folder %2 does not exist or cannot be written")
            .arg(settings.output, output.absolutePath());
    return std::nullopt;
}

} // namespace

int runBatch(const QStringList& arguments, const QString& programFolder, Terminal& terminal,
             const WritingPlan& plan) {
    const PhaseReport phases(terminal.errors);
    CommandLine line;
    try {
        line = parseCommandLine(arguments);
    } catch (const UsageError& error) {
        // One line of what is wrong, and where the whole usage is: a script's log keeps the cause in view.
        tell(terminal.errors, kProgramName + QStringLiteral(": ") + error.text);
        tell(terminal.errors, QStringLiteral("Try '%1 --help'.").arg(kProgramName));
        return kCannotRun;
    }
    if (line.request == Request::Help) {
        terminal.output.write(usageText().toLocal8Bit());
        return kEverythingImported;
    }
    if (line.request == Request::Version) {
        tell(terminal.output, kProgramName + QLatin1Char(' ') + QCoreApplication::applicationVersion());
        return kEverythingImported;
    }
    if (!line.settings.filesFrom.isEmpty()) {
        try {
            line.settings.paths += readFilesFrom(line.settings.filesFrom, line.settings.nulSeparated);
        } catch (const platform::Failure& failure) {
            tell(terminal.errors, kProgramName + QStringLiteral(": ") + failure.description());
            return kCannotRun;
        }
    }
    const BatchSettings& settings = line.settings;
    if (const auto problem = problemBeforeStart(settings)) {
        tell(terminal.errors, kProgramName + QStringLiteral(": ") + *problem);
        return kCannotRun;
    }

    ProgressDisplay progress(terminal.errors, terminal.errorsIsTerminal && !settings.quiet, terminal.columns);
    // Without --password nothing is read from the terminal: a password the
    // run would ask for counts as not given.
    const TerminalPrompts::SecretReader readSecret =
        settings.askPasswords ? TerminalPrompts::SecretReader(platform::readSecretLine)
                              : [](const QString&) { return std::optional<QString>(); };
    TerminalPrompts prompts(terminal.errors, readSecret, [&] { progress.finish(); });
    prompts.setQuiet(settings.quiet);
    try {
        const std::unique_ptr<QTemporaryDir> work = makeWorkFolder();
        // The host holds the password file's passwords and wipes them when the run ends.
        BatchHost host(
            settings, work->path(), prompts, progress,
            settings.passwordFile.isEmpty() ? QStringList() : readPasswordFile(settings.passwordFile), plan);
        extract::placeConverter(extract::converterBuild(programFolder, extract::systemAddressWidth()),
                                extract::converterPath(work->path()));
        gatherFiles(settings, prompts, host.fileList());
        core::ExclusiveOperation exclusive;
        const import::ImportOutcome outcome = import::ImportRun(host, exclusive).start();
        progress.finish();

        if (host.saveFailure()) {
            tell(terminal.errors,
                 kProgramName +
                     QStringLiteral(": cannot write %1: %2").arg(settings.output, *host.saveFailure()));
            return kCannotRun;
        }
        if (!host.saved()) {
            tell(terminal.errors,
                 kProgramName +
                     QStringLiteral(": no file could be imported; %1 was not written.").arg(settings.output));
            return kSomeNotRead;
        }
        return outcome.unreadFiles > 0 || prompts.problemsTold() > 0 ? kSomeNotRead : kEverythingImported;
    } catch (const platform::Failure& failure) {
        progress.finish();
        tell(terminal.errors, kProgramName + QStringLiteral(": ") + failure.description());
        return kCannotRun;
    } catch (const platform::Abandoned&) {
        progress.finish();
        tell(terminal.errors,
             kProgramName + QStringLiteral(": interrupted; %1 was not written.").arg(settings.output));
        return kCannotRun;
    }
}

} // namespace tabulark::batch
