#include "platform/failure.h"
#include "platform/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tabulark::platform {
namespace {

// Runs the body with TEMP set (or unset) and the system temporary folder moved
// into a folder of the test's own, restoring both afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldTemp = qgetenv("TEMP");
        m_oldTmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_root.path().toLocal8Bit());
    }
    void TearDown() override {
        qputenv("TEMP", m_oldTemp);
        qputenv("TMPDIR", m_oldTmpdir);
    }
    QString privateDefault() const {
        return m_root.path() + QStringLiteral("/tabulark-") + QString::number(::getuid());
    }
    QTemporaryDir m_root;
    QByteArray m_oldTemp, m_oldTmpdir;
};

TEST_F(TempFolderTest, TempThatOnlyTheUserCanWriteIsUsed) {
    QTemporaryDir own;
    ::chmod(QFile::encodeName(own.path()).constData(), 0700);
    qputenv("TEMP", own.path().toLocal8Bit());
    EXPECT_EQ(temporaryFolder(), own.path());
}

TEST_F(TempFolderTest, SharedOrMissingTempFallsBackToPrivateFolder) {
    QTemporaryDir shared;
    ::chmod(QFile::encodeName(shared.path()).constData(), 01777);
    for (const QByteArray& temp :
         {shared.path().toLocal8Bit(), QByteArray("/nonexistent-temp"), QByteArray()}) {
        qputenv("TEMP", temp);
        const QString folder = temporaryFolder();
        EXPECT_EQ(folder, privateDefault()) << temp.constData();
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
}

TEST_F(TempFolderTest, PrivateFolderWritableByOthersIsRefused) {
    qunsetenv("TEMP");
    ASSERT_TRUE(QDir().mkpath(privateDefault()));
    ::chmod(QFile::encodeName(privateDefault()).constData(), 0777);
    EXPECT_THROW(temporaryFolder(), Failure);
}

TEST_F(TempFolderTest, SymbolicLinkInPlaceOfPrivateFolderIsRefused) {
    qunsetenv("TEMP");
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), privateDefault()));
    EXPECT_THROW(temporaryFolder(), Failure);
}

} // namespace
} // namespace tabulark::platform
