/*
 * Runs the folder scan as one reported procedure: an extension prompt, then a folder prompt, each
 * ending the scan on an empty answer, then a breadth-first collection of the tree and an append of
 * its matching files. Both answers are written to the settings store, so the next scan offers them
 * as defaults.
 */
#include "filelist/folderscan.h"

#include "core/errorreport.h"
#include "core/titles.h"
#include "filelist/folderwalk.h"

#include <optional>

namespace tabulark::filelist {

namespace {
const QString kExtensionKey = QStringLiteral("Extension");
const QString kLastFolderKey = QStringLiteral("LastFolder");
} // namespace

void addFolderFiles(FileList& list, core::BusyState& busy, platform::Prompts& prompts,
                    platform::SettingsStore& settings) {
    core::Procedure p(prompts, core::location::addFolderFiles);
    QString extension;
    p.step(100, [&] {
        const auto answer = prompts.input(
            core::kShortTitle,
            QStringLiteral("Enter file extension to load:\r\r"
                           "(* for all files, txt for all txt files, doc for all doc files, etc.)"),
            settings.read(kExtensionKey, QStringLiteral("pdf")), platform::Echo::Normal);
        // A cancelled prompt gives no value and is treated like an empty answer, so the test that
        // follows ends the scan.
        extension = answer.value_or(QString());
        if (!extension.isEmpty())
            settings.write(kExtensionKey, extension);
    });
    if (p.test(102, [&] { return extension.isEmpty(); }))
        return;
    p.step(104, [&] { settings.write(kExtensionKey, extension); });

    QString folder;
    p.step(106, [&] {
        folder = prompts.browseForFolder(QStringLiteral("Please select folder:"),
                                         settings.read(kLastFolderKey, QString()));
    });
    if (p.test(108, [&] { return folder.isEmpty(); }))
        return;
    p.step(334, [&] { settings.write(kLastFolderKey, folder); });

    // The busy scope starts only after both prompts and lasts until return, covering the
    // collection and the append.
    const core::BusyScope busyScope(busy);
    // Every item in the collection must end with a separator, and the starting folder is no
    // exception.
    QStringList folders{folder + QLatin1Char('/')};
    p.step(114, [&] { FolderCollector(prompts).collectSubFolders(folders, true); });
    // An answer of "pdf" gives the pattern "*.pdf", and "*" gives "*.*".
    p.step(116, [&] { appendFolderFiles(list, folders, QStringLiteral("*.") + extension); });
}

} // namespace tabulark::filelist
