/*
 * Lists folders through POSIX opendir and readdir, keeping only entries whose names decode with
 * the system encoding and telling folders from other entries, then filters and sorts them.
 * readFolder turns a failed open into a ListingFailure whose Reason sorts the errno. listFileNames
 * swallows that failure and returns nothing, while listSubFolderNames lets it through. File names
 * are matched by wildcardExpression, and both listings go through sortNaturally. attributeWord and
 * folderIdentity each examine a single path with lstat or stat.
 */
#include "platform/directory.h"

#include "platform/textfile.h"

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace tabulark::platform {

namespace {

struct Entry {
    QString name;
    bool isFolder = false;
};

QString withSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// A name that does not decode cleanly could not be handed back to the file
// system as the same bytes, so it is left out.
std::optional<QString> decodeName(const char* raw) {
    QStringDecoder decoder(QStringDecoder::System);
    QString name = decoder(QByteArrayView(raw));
    // hasError is set by any byte sequence the system encoding cannot decode.
    if (decoder.hasError())
        return std::nullopt;
    return name;
}

bool isFolderEntry(const QByteArray& folder, const dirent& entry) {
    if (entry.d_type == DT_DIR)
        return true;
    // d_type is only a hint: links and file systems that report DT_UNKNOWN need a stat, which
    // follows links, so a link to a folder counts as a folder and a dangling link does not.
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat info {};
    const QByteArray path = folder + entry.d_name;
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Every entry but "." and "..", in the order the file system gives them.
std::vector<Entry> readFolder(const QString& folder) {
    // The trailing separator lets isFolderEntry build each entry's path by plain concatenation.
    const QByteArray encoded = QFile::encodeName(withSeparator(folder));
    DIR* dir = ::opendir(encoded.constData());
    if (!dir) {
        const int error = errno;
        const QString description = describeFileError(QStringLiteral("list"), folder, error);
        switch (error) {
        case EACCES:
        case EPERM:
            throw ListingFailure(ListingFailure::Reason::PermissionDenied, description);
        case ENOENT:
        case ENOTDIR:
            throw ListingFailure(ListingFailure::Reason::NotFound, description);
        default:
            throw ListingFailure(ListingFailure::Reason::Other, description);
        }
    }
    std::vector<Entry> entries;
    // readdir returns null both at the end and on error; errno set to zero beforehand is what
    // tells the two apart.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view raw(entry->d_name);
        if (raw == "." || raw == "..")
            continue;
        if (auto name = decodeName(entry->d_name))
            entries.push_back({*name, isFolderEntry(encoded, *entry)});
    }
    // errno is read before closedir, which could change it.
    const int error = errno;
    ::closedir(dir);
    if (error != 0)
        throw ListingFailure(ListingFailure::Reason::Other,
                             describeFileError(QStringLiteral("list"), folder, error));
    return entries;
}

QRegularExpression wildcardExpression(const QString& pattern) {
    QString wildcard = pattern;
    QString optionalTail;
    // For "*.*" the wildcard becomes "*" with an optional "(\..*)?" tail, so "readme" matches as
    // well as "a.txt".
    if (wildcard.endsWith(QLatin1String(".*"))) {
        wildcard.chop(2);
        optionalTail = QStringLiteral("(\\..*)?");
    }
    QString expression;
    // Every other character is escaped, so a '.' or '+' in the pattern matches only itself.
    for (const QChar c : wildcard) {
        if (c == QLatin1Char('*'))
            expression += QLatin1String(".*");
        else if (c == QLatin1Char('?'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    // anchoredPattern makes the whole name match; DotMatchesEverythingOption lets '*' cover any
    // character.
    return QRegularExpression(QRegularExpression::anchoredPattern(expression + optionalTail),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

std::optional<int> attributeWord(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    struct stat own {};
    // lstat looks at the link itself, so a link is seen as one before stat follows it.
    if (encoded.isEmpty() || ::lstat(encoded.constData(), &own) != 0)
        return std::nullopt;
    int word = 0;
    struct stat target = own;
    if (S_ISLNK(own.st_mode)) {
        word |= attribute::ReparsePoint;
        if (::stat(encoded.constData(), &target) != 0)
            target = own; // a dangling link is only a link
    }
    if (S_ISDIR(target.st_mode))
        word |= attribute::Directory;
    else if (S_ISREG(target.st_mode))
        word |= attribute::Archive;
    // Trailing separators are trimmed so "/home/.cache/" is judged by ".cache" and marked Hidden;
    // "/" stays as it is, and its last section is empty, so it is not hidden.
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    if (trimmed.section(QLatin1Char('/'), -1).startsWith(QLatin1Char('.')))
        word |= attribute::Hidden;
    return word;
}

bool isRootFolder(const QString& path) {
    // Any non-empty run made only of slashes.
    return !path.isEmpty() && std::ranges::all_of(path, [](QChar c) { return c == QLatin1Char('/'); });
}

QStringList listFileNames(const QString& folder, const QString& pattern) {
    std::vector<Entry> entries;
    try {
        entries = readFolder(folder);
    } catch (const ListingFailure&) {
        return {};
    }
    const QRegularExpression matcher = wildcardExpression(pattern);
    QStringList names;
    for (const Entry& entry : entries)
        if (!entry.isFolder && matcher.match(entry.name).hasMatch())
            names.append(entry.name);
    sortNaturally(names);
    return names;
}

QStringList listSubFolderNames(const QString& folder) {
    QStringList names;
    for (const Entry& entry : readFolder(folder))
        if (entry.isFolder)
            names.append(entry.name);
    sortNaturally(names);
    return names;
}

std::optional<FolderIdentity> folderIdentity(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FolderIdentity{std::uint64_t(info.st_dev), std::uint64_t(info.st_ino)};
}

void sortNaturally(QStringList& names) {
    // The C locale's collator compares plain code points and ignores the
    // numeric mode, so that locale sorts as English does.
    const QLocale locale = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names equal but for letter case fall back to their exact text, so the
    // order never depends on the order the file system happened to give.
    std::ranges::sort(names, [&](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
}

} // namespace tabulark::platform
