#include "platform/workfolder.h"

#include "platform/failure.h"
#include "platform/tempfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

namespace tabulark::platform {

namespace {

const QString kFolderPrefix = QStringLiteral("window-");
const QString kLockName = QStringLiteral("lock");
// Held while folders are made or removed, so that a sweep never meets a
// folder whose program has made it but not yet locked it.
const QString kSweepLockName = QStringLiteral("window-folders.lock");

QString lockOf(const QString& folder) {
    return folder + QLatin1Char('/') + kLockName;
}

// Takes the sweep lock of the parent folder; throws Failure when it cannot.
std::unique_ptr<QLockFile> lockSweeps(const QString& parent) {
    auto lock = std::make_unique<QLockFile>(parent + QLatin1Char('/') + kSweepLockName);
    if (!lock->lock())
        throw Failure(QStringLiteral("Cannot lock the temporary folder \"%1\".").arg(parent));
    return lock;
}

// Removes the work folders whose programs no longer run; links are never
// followed out of the parent.
void removeAbandoned(const QString& parent) {
    const QFileInfoList folders = QDir(parent).entryInfoList({kFolderPrefix + QLatin1Char('*')},
                                                             QDir::Dirs | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo& folder : folders) {
        const QString path = folder.absoluteFilePath();
        // A folder without a lock file was never locked (its maker ended at
        // once): no sweep could run while its program was making it.
        QLockFile lock(lockOf(path));
        if (QFileInfo::exists(lockOf(path)) && !lock.tryLock(0))
            continue; // its program still runs
        lock.unlock();
        QDir(path).removeRecursively(); // removes links inside, never what they point to
    }
}

} // namespace

WorkFolder::WorkFolder() = default;

WorkFolder::~WorkFolder() {
    m_lock.reset(); // the folder's own lock goes first, then the folder with the rest
    m_folder.reset();
}

QString WorkFolder::path() {
    if (m_folder)
        return m_folder->path();
    const QString parent = temporaryFolder();
    const auto sweep = lockSweeps(parent);
    removeAbandoned(parent);
    auto folder =
        std::make_unique<QTemporaryDir>(parent + QLatin1Char('/') + kFolderPrefix + QStringLiteral("XXXXXX"));
    if (!folder->isValid())
        throw Failure(
            QStringLiteral("Cannot create a work folder in \"%1\": %2").arg(parent, folder->errorString()));
    auto lock = std::make_unique<QLockFile>(lockOf(folder->path()));
    if (!lock->tryLock(0))
        throw Failure(QStringLiteral("Cannot lock the work folder \"%1\".").arg(folder->path()));
    m_folder = std::move(folder);
    m_lock = std::move(lock);
    return m_folder->path();
}

} // namespace tabulark::platform
