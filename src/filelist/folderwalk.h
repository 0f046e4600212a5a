#pragma once

#include "filelist/filelist.h"
#include "platform/directory.h"
#include "platform/prompts.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <set>

namespace tabulark::filelist {

// The names of the openable files in a folder that match a wildcard pattern,
// in natural order; none when the folder cannot be listed.
QStringList filesInFolder(const QString& folder, const QString& pattern);

// Collects folder trees breadth first for the folder scan, drops and the
// sample files. One collector remembers every folder it has taken, by device
// and inode, so a tree with a symbolic-link loop (or two links to one folder)
// yields each folder once and the walk ends.
class FolderCollector {
public:
    // Lists a folder's sub-folder names; throws platform::ListingFailure.
    using SubFolderLister = std::function<QStringList(const QString&)>;

    explicit FolderCollector(platform::Prompts& prompts,
                             SubFolderLister listSubFolders = platform::listSubFolderNames);

    // Appends to the collection every folder below the folders it holds, level
    // by level. Items end with a separator. Folders that cannot be listed for
    // want of permission, or that have vanished, are removed silently.
    void collectSubFolders(QStringList& folders, bool recurse);

private:
    bool takeOnce(const QString& folder);

    platform::Prompts& m_prompts;
    SubFolderLister m_listSubFolders;
    std::set<platform::FolderIdentity> m_taken;
};

// Appends to the list the files of each collected folder that match the
// pattern, folder by folder, leaving out names beginning with '~' (lock and
// backup files) and hidden regular files.
void appendFolderFiles(FileList& list, const QStringList& folders, const QString& pattern);

// Appends the files of a folder's whole tree that match the pattern, its own
// files first, then level by level (see FolderCollector, appendFolderFiles).
void appendFolderTree(FileList& list, platform::Prompts& prompts, const QString& folder,
                      const QString& pattern);

} // namespace tabulark::filelist
