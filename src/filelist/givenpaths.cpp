/*
 * Sorts each given path by its attributes into a missing name, a folder to scan for PDFs, or a
 * file to append, then reports every missing name at the end in one warning.
 */
#include "filelist/givenpaths.h"

#include "core/titles.h"
#include "filelist/folderwalk.h"
#include "platform/directory.h"

#include <QFileInfo>

namespace tabulark::filelist {

void addGivenPaths(FileList& list, platform::Prompts& prompts, const QStringList& paths) {
    QStringList missing;
    for (const QString& given : paths) {
        // Relative paths are resolved against the current working directory, while the missing
        // list keeps the text exactly as given.
        const QString path = QFileInfo(given).absoluteFilePath();
        const auto word = platform::attributeWord(path);
        if (!word) {
            missing << given;
        } else if (*word & platform::attribute::Directory) {
            appendFolderTree(list, prompts, path, QStringLiteral("*.pdf"));
        } else {
            list.appendRow(path);
        }
    }
    if (!missing.isEmpty())
        prompts.message(core::kShortTitle,
                        QStringLiteral("These files or folders do not exist and were not added:\r\n") +
                            missing.join(QStringLiteral("\r\n")),
                        platform::Buttons::Ok, platform::Icon::Warning);
}

} // namespace tabulark::filelist
