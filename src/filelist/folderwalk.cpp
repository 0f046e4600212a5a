/*
 * Walks folder trees for the file list. FolderCollector grows a list of folder paths level by
 * level, reporting each step through a Procedure and skipping folders already taken, hidden system
 * folders and names with unusable characters. appendFolderFiles then lists the matching files of
 * each collected folder and appends the usable ones, and appendFolderTree chains the two for one
 * starting folder.
 */
#include "filelist/folderwalk.h"

#include "core/errorreport.h"
#include "filelist/paths.h"
#include "platform/events.h"
#include "platform/files.h"

#include <algorithm>

namespace tabulark::filelist {

namespace {

using platform::attribute::Archive;
using platform::attribute::Directory;
using platform::attribute::Hidden;
using platform::attribute::ReparsePoint;
using platform::attribute::System;

bool isExistingFolder(const QString& path) {
    const auto word = platform::attributeWord(path);
    return word && (*word & Directory);
}

// Hidden system folders (and links of that kind) hold the system's own
// bookkeeping; the root is taken whatever its attributes.
bool isEnterable(const QString& folder) {
    const auto word = platform::attributeWord(folder);
    // The word must equal one of these combinations exactly, so a hidden system folder with any
    // further attribute is still entered, and a folder whose attributes cannot be read compares
    // unequal to both and counts as enterable.
    return platform::isRootFolder(folder) ||
           (word != (Hidden | System | Directory) && word != (Hidden | System | Directory | ReparsePoint));
}

// Control characters and '?' make a folder name unusable as a path.
bool hasUnusableCharacter(const QString& name) {
    return std::ranges::any_of(name, [](QChar c) {
        const char16_t code = c.unicode();
        // Codes 0 to 31 and 127 to 159 are the C0 and C1 control ranges.
        return code < 32 || (code >= 127 && code <= 159) || c == QLatin1Char('?');
    });
}

} // namespace

QStringList filesInFolder(const QString& folder, const QString& pattern) {
    QStringList names = platform::listFileNames(folder, pattern);
    names.removeIf([&](const QString& name) { return !platform::isOpenableFile(joinPath(folder, name)); });
    return names;
}

FolderCollector::FolderCollector(platform::Prompts& prompts, SubFolderLister listSubFolders)
    : m_prompts(prompts), m_listSubFolders(std::move(listSubFolders)) {}

bool FolderCollector::takeOnce(const QString& folder) {
    // A folder whose identity cannot be read is never taken, so it is never collected as a
    // sub-folder.
    const auto identity = platform::folderIdentity(folder);
    return identity && m_taken.insert(*identity).second;
}

void FolderCollector::collectSubFolders(QStringList& folders, bool recurse) {
    core::Procedure p(m_prompts, core::location::collectSubFolders);
    QStringList found;
    // The starting folders are marked as taken first, so a link inside the tree that leads back to
    // one of them is not collected again.
    for (const QString& folder : folders)
        takeOnce(folder);
    // The loop walks a copy because failing folders are removed from folders while it runs.
    const QStringList entries = folders; // folders that cannot be listed leave the collection
    for (const QString& folder : entries) {
        if (p.test(108, [&] { return !isExistingFolder(folder); }))
            continue;
        p.step(112, [] { platform::letEventsRun(); });
        if (p.test(116, [&] { return !isEnterable(folder); }))
            continue;
        QStringList names;
        try {
            names = m_listSubFolders(folder);
        } catch (const platform::ListingFailure& failure) {
            // Any reason other than Other removes the folder; Other keeps it, with no sub-folders
            // listed.
            if (failure.reason() != platform::ListingFailure::Reason::Other)
                folders.removeOne(folder);
        } catch (...) {
            // Any other trouble only ends this folder's listing; the folder stays.
        }
        for (const QString& name : names) {
            p.step(120, [] { platform::letEventsRun(); });
            p.step(126, [&] {
                // Each sub-folder path gets its own trailing separator, so "/data/" and "b" give
                // "/data/b/".
                const QString sub = folder + name + QLatin1Char('/');
                if (!hasUnusableCharacter(name) && takeOnce(sub))
                    found.append(sub);
            });
        }
    }
    // The recursive call appends deeper levels to the end of found, so after it found holds level
    // one, then level two and so on, and the collection stays breadth first.
    if (recurse && !found.isEmpty())
        p.step(150, [&] { collectSubFolders(found, true); });
    for (const QString& folder : found) {
        if (!isExistingFolder(folder))
            continue;
        p.step(156, [] { platform::letEventsRun(); });
        // Only existing, enterable folders join the collection; the recursive call skipped listing
        // the others but left them in found.
        if (p.test(158, [&] { return isEnterable(folder); }))
            folders.append(folder);
    }
}

void appendFolderFiles(FileList& list, const QStringList& folders, const QString& pattern) {
    for (const QString& entry : folders) {
        // chopped(1) drops the trailing separator that every collected item carries.
        const QString folder = entry.chopped(1);
        for (const QString& name : filesInFolder(folder, pattern)) {
            if (name.startsWith(QLatin1Char('~')))
                continue;
            const QString path = joinPath(folder, name);
            // Only the exact Hidden plus Archive combination is left out; a file whose attributes
            // cannot be read is appended.
            if (platform::attributeWord(path) != (Hidden | Archive))
                list.appendRow(path);
        }
    }
}

void appendFolderTree(FileList& list, platform::Prompts& prompts, const QString& folder,
                      const QString& pattern) {
    QStringList folders{folder + QLatin1Char('/')};
    FolderCollector(prompts).collectSubFolders(folders, true);
    appendFolderFiles(list, folders, pattern);
}

} // namespace tabulark::filelist
