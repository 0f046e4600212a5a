#pragma once

#include "platform/failure.h"

#include <QString>
#include <QStringList>
#include <compare>
#include <cstdint>
#include <optional>

namespace tabulark::platform {

// The attribute bits the file list judges paths by. System is never set here;
// it is named so that the combined values the scan compares against read plainly.
namespace attribute {
inline constexpr int Hidden = 2;
inline constexpr int System = 4;
inline constexpr int Directory = 16;
inline constexpr int Archive = 32;
inline constexpr int ReparsePoint = 1024;
} // namespace attribute

// Directory for a folder (also one reached through a link), Hidden for a name
// beginning with '.', Archive for a regular file, ReparsePoint for a symbolic
// link. Empty when the path cannot be examined.
std::optional<int> attributeWord(const QString& path);

// True for the root folder, however many separators spell it ("/", "//").
bool isRootFolder(const QString& path);

// The names of the entries of a folder that are not folders and match a
// wildcard pattern: '*' any run of characters, '?' one character, letter case
// ignored, and a final ".*" also matching names without a dot, so "*.*" takes
// every name. Hidden entries are included. Names in natural order. Empty when
// the folder cannot be listed.
QStringList listFileNames(const QString& folder, const QString& pattern);

// Listing a folder failed; the reason tells a missing or forbidden folder from
// other trouble.
class ListingFailure : public Failure {
public:
    enum class Reason { PermissionDenied, NotFound, Other };
    ListingFailure(Reason reason, const QString& description) : Failure(description), m_reason(reason) {}
    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

// The names of a folder's sub-folders, links to folders included, in natural
// order. Throws ListingFailure when the folder cannot be listed.
QStringList listSubFolderNames(const QString& folder);

// What makes a folder the same folder whatever path leads to it.
struct FolderIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    auto operator<=>(const FolderIdentity&) const = default;
};

// Empty when the path cannot be examined.
std::optional<FolderIdentity> folderIdentity(const QString& path);

// Sorts names the way people count: "page2" before "page10", letter case ignored.
void sortNaturally(QStringList& names);

} // namespace tabulark::platform
