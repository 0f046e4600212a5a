#include "platform/tempfolder.h"

#include "platform/failure.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tabulark::platform {

namespace {

bool isPrivateFolder(const QByteArray& path) {
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

QString temporaryFolder() {
    const QByteArray temp = qgetenv("TEMP");
    if (!temp.isEmpty() && isPrivateFolder(temp))
        return QFile::decodeName(temp);

    QString folder = QDir::tempPath() + QStringLiteral("/tabulark-") + QString::number(::getuid());
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        throw Failure(QStringLiteral("Cannot create the temporary folder \"%1\": %2")
                          .arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || !isPrivateFolder(name))
        throw Failure(QStringLiteral("The temporary folder \"%1\" is not a private folder of this user; "
                                     "remove it or set TEMP to a folder only you can write.")
                          .arg(folder));
    return folder;
}

} // namespace tabulark::platform
