/*
 * Reads a --password-file line by line with LineReader and keeps each non-empty line, decoded from
 * the local 8-bit encoding, as a candidate password.
 */
#include "batch/passwordfile.h"

#include "platform/textfile.h"

namespace tabulark::batch {

QStringList readPasswordFile(const QString& path) {
    platform::LineReader reader(path);
    QStringList passwords;
    while (!reader.atEnd())
        if (const QByteArrayView line = reader.nextLine(); !line.isEmpty())
            passwords.append(QString::fromLocal8Bit(line));
    return passwords;
}

} // namespace tabulark::batch
