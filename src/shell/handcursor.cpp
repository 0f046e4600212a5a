#include "shell/handcursor.h"

#include "platform/failure.h"

#include <QFile>
#include <QPixmap>

namespace tabulark::shell {

namespace {

// A .cur file begins as an icon directory of type 2; each entry keeps its
// picture's hot spot where an icon keeps its colour planes and depth.
constexpr qsizetype kDirectorySize = 6;
constexpr qsizetype kHotSpotOffset = kDirectorySize + 4;
constexpr quint16 kCursorType = 2;

// Little-endian, as the file stores it.
quint16 word(const QByteArray& bytes, qsizetype at) {
    return static_cast<quint16>(static_cast<uchar>(bytes.at(at)) | static_cast<uchar>(bytes.at(at + 1)) << 8);
}

} // namespace

QCursor loadCursorFile(const QString& path) {
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    QPixmap picture;
    if (!picture.loadFromData(bytes))
        throw platform::Failure(QStringLiteral("Cannot load the pointer file \"%1\".").arg(path));
    if (bytes.size() < kHotSpotOffset + 4 || word(bytes, 2) != kCursorType || word(bytes, 4) == 0)
        return QCursor(picture); // an icon has no hot spot: the picture's centre
    return QCursor(picture, word(bytes, kHotSpotOffset), word(bytes, kHotSpotOffset + 2));
}

} // namespace tabulark::shell
