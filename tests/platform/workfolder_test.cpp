#include "platform/workfolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tabulark::platform {
namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// An hour old, so that age alone would call any lock stale.
void makeOld(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

// The id of a process that has ended.
qint64 endedProcessId() {
    QProcess process;
    process.start(QStringLiteral("true"), {});
    EXPECT_TRUE(process.waitForFinished());
    return process.processId() > 0 ? process.processId() : 999999;
}

// TEMP points at a private folder of the test's own.
class WorkFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldTemp = qgetenv("TEMP");
        ::chmod(QFile::encodeName(m_temp.path()).constData(), 0700);
        qputenv("TEMP", QFile::encodeName(m_temp.path()));
    }
    void TearDown() override { qputenv("TEMP", m_oldTemp); }
    QString temp(const QString& name) const { return m_temp.filePath(name); }

    QTemporaryDir m_temp;
    QTemporaryDir m_outside;
    QByteArray m_oldTemp;
};

TEST_F(WorkFolderTest, OwnFolderHoldsFilesAndGoesWithTheProgram) {
    QString path;
    {
        WorkFolder folder;
        path = folder.path();
        EXPECT_EQ(folder.path(), path);
        EXPECT_EQ(QFileInfo(path).absolutePath(), m_temp.path());
        writeFile(path + QStringLiteral("/1.txt"), "staged");
        QDir().mkpath(path + QStringLiteral("/sub"));
        WorkFolder second;
        EXPECT_NE(second.path(), path) << "two programs never share a folder";
        EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("/1.txt")));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(QDir(m_temp.path()).entryList({QStringLiteral("window-*")}, QDir::Dirs), QStringList());
}

TEST_F(WorkFolderTest, StartingRemovesOnlyTheFoldersOfProgramsThatNoLongerRun) {
    WorkFolder running;
    const QString live = running.path();
    makeOld(live + QStringLiteral("/lock"));
    writeFile(m_outside.filePath(QStringLiteral("kept.txt")), "someone's");

    const QString ended = temp(QStringLiteral("window-ended"));
    QDir().mkpath(ended);
    writeFile(ended + QStringLiteral("/lock"), QByteArray::number(endedProcessId()) + "\ntabulark\n\n");
    makeOld(ended + QStringLiteral("/lock"));
    const QString unlocked = temp(QStringLiteral("window-unlocked"));
    QDir().mkpath(unlocked);
    const QString link = temp(QStringLiteral("window-link"));
    ASSERT_TRUE(QFile::link(m_outside.path(), link));
    const QString batch = temp(QStringLiteral("batch-abcdef"));
    QDir().mkpath(batch);
    // A link inside a stale folder is removed, never what it points to.
    ASSERT_TRUE(QFile::link(m_outside.path(), ended + QStringLiteral("/outside")));
    for (const QString& folder : {ended, unlocked, batch})
        writeFile(folder + QStringLiteral("/1.txt"), "left");

    WorkFolder starting;
    starting.path();

    const struct {
        QString path;
        bool kept;
    } cases[] = {
        {live, true}, {ended, false}, {unlocked, false}, {link, true}, {batch, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QFileInfo(c.path).exists() || QFileInfo(c.path).isSymLink(), c.kept)
            << c.path.toStdString();
    EXPECT_TRUE(QFileInfo::exists(live + QStringLiteral("/lock")));
    EXPECT_EQ(QDir(m_outside.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.txt")});
}

TEST_F(WorkFolderTest, NoPrivateTemporaryFolderIsAFailure) {
    const QByteArray oldTmpdir = qgetenv("TMPDIR");
    qunsetenv("TEMP");
    writeFile(temp(QStringLiteral("file")), "");
    qputenv("TMPDIR", QFile::encodeName(temp(QStringLiteral("file"))));
    WorkFolder folder;
    EXPECT_ANY_THROW(folder.path());
    qputenv("TMPDIR", oldTmpdir);
}

} // namespace
} // namespace tabulark::platform
