/*
 * Small file-system checks and removals done with POSIX calls on paths encoded by
 * QFile::encodeName, most answering with a boolean rather than throwing.
 */
#include "platform/files.h"

#include "platform/events.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tabulark::platform {

bool fileExists(const QString& path) {
    if (path.isEmpty())
        return false;
    struct stat info {};
    // lstat does not follow links, so a dangling link still counts as existing.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool isOpenableFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (name.isEmpty() || ::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // The file is only opened to test access and is closed at once.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool forceDelete(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    if (::unlink(name.constData()) == 0)
        return true;
    struct stat info {};
    // When lstat cannot find the path, it is already gone, which counts as success.
    if (::lstat(name.constData(), &info) != 0)
        return true;
    ::chmod(name.constData(), info.st_mode | S_IWUSR);
    return ::unlink(name.constData()) == 0;
}

void deleteFileQuietly(const QString& path) {
    letEventsRun();
    forceDelete(path);
}

bool isWritableFolder(const QString& folder) {
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

} // namespace tabulark::platform
