#include "filelist/dropfiles.h"

#include "filelist/folderwalk.h"
#include "platform/directory.h"

#include <QUrl>
#include <algorithm>

namespace tabulark::filelist {

bool canAcceptDrop(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    return !urls.isEmpty() && std::ranges::all_of(urls, [](const QUrl& url) { return url.isLocalFile(); });
}

void addDroppedFiles(FileList& list, platform::Prompts& prompts, const QMimeData& data) {
    if (!canAcceptDrop(data))
        return;
    for (const QUrl& url : data.urls()) {
        const QString path = url.toLocalFile();
        const auto word = platform::attributeWord(path);
        if (!word || !(*word & platform::attribute::Directory)) {
            list.appendRow(path);
            continue;
        }
        // Each dropped folder is walked on its own, so folders dropped together
        // that share a sub-tree give its files once per folder.
        appendFolderTree(list, prompts, path, QStringLiteral("*.*"));
    }
}

} // namespace tabulark::filelist
