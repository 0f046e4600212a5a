#include "platform/directory.h"

#include "support/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tabulark::platform {
namespace {

class DirectoryTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    void touch(const char* name) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    }
    void folder(const char* name) const { ASSERT_TRUE(QDir().mkpath(path(name))) << name; }
    void link(const char* target, const char* name) const {
        ASSERT_TRUE(QFile::link(path(target), path(name))) << name;
    }
    QTemporaryDir m_dir;
};

TEST_F(DirectoryTest, WildcardsMatchWithoutRegardToCase) {
    for (const char* name :
         {"a.pdf", "B.PDF", "c.Pdf", "notes", "x.pdf.txt", "y..pdf", "page10.pdf", "page2.pdf"})
        touch(name);
    folder("sub.pdf");
    const struct {
        const char* pattern;
        QStringList names;
    } cases[] = {
        {"*.pdf", {"a.pdf", "B.PDF", "c.Pdf", "page2.pdf", "page10.pdf", "y..pdf"}},
        {"*.*", {"a.pdf", "B.PDF", "c.Pdf", "notes", "page2.pdf", "page10.pdf", "x.pdf.txt", "y..pdf"}},
        {"*..pdf", {"y..pdf"}},
        {"*.txt", {"x.pdf.txt"}},
        {"page?.pdf", {"page2.pdf"}},
        {"*.doc", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listFileNames(m_dir.path(), QString::fromUtf8(c.pattern)), c.names) << c.pattern;
}

TEST_F(DirectoryTest, SubFoldersIncludeLinksAndComeInNaturalOrder) {
    for (const char* name : {"Dir10", "dir2", ".hidden", "dir1"})
        folder(name);
    touch("file");
    link("dir1", "link");
    link("file", "filelink");
    EXPECT_EQ(listSubFolderNames(m_dir.path()), QStringList({".hidden", "dir1", "dir2", "Dir10", "link"}));
}

TEST_F(DirectoryTest, AttributeWord) {
    touch("plain.pdf");
    touch(".hidden.pdf");
    folder("sub");
    folder(".config");
    link("sub", "sublink");
    link("plain.pdf", "filelink");
    link("missing", "dangling");
    const struct {
        const char* name;
        std::optional<int> word;
    } cases[] = {
        {"plain.pdf", 32},  {".hidden.pdf", 34},       {"sub", 16},       {"sub/", 16},
        {".config", 18},    {".config/", 18},          {"sublink", 1040}, {"filelink", 1056},
        {"dangling", 1024}, {"missing", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(attributeWord(path(c.name)), c.word) << c.name;
}

TEST_F(DirectoryTest, SubFolderListingTellsMissingFromForbidden) {
    const auto reasonFor = [](const QString& folder) {
        try {
            listSubFolderNames(folder);
        } catch (const ListingFailure& failure) {
            EXPECT_TRUE(failure.description().contains(folder));
            return failure.reason();
        }
        ADD_FAILURE() << "listing " << folder.toStdString() << " did not fail";
        return ListingFailure::Reason::Other;
    };
    EXPECT_EQ(reasonFor(path("missing")), ListingFailure::Reason::NotFound);
    touch("file");
    EXPECT_EQ(reasonFor(path("file")), ListingFailure::Reason::NotFound);
    EXPECT_TRUE(listFileNames(path("missing"), QStringLiteral("*.*")).isEmpty());

    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root: a folder without permissions can still be listed";
    folder("locked");
    ::chmod(QFile::encodeName(path("locked")).constData(), 0);
    EXPECT_EQ(reasonFor(path("locked")), ListingFailure::Reason::PermissionDenied);
    ::chmod(QFile::encodeName(path("locked")).constData(), 0700);
}

TEST_F(DirectoryTest, NamesThatDoNotDecodeAreLeftOut) {
    const QByteArray bad = QFile::encodeName(m_dir.path()) + "/bad\xff.pdf";
    const int fd = ::open(bad.constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    touch("good.pdf");
    EXPECT_EQ(listFileNames(m_dir.path(), QStringLiteral("*.*")), QStringList({"good.pdf"}));
}

} // namespace
} // namespace tabulark::platform
