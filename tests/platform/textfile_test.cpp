#include "platform/failure.h"
#include "platform/textfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tabulark::platform {
namespace {

QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("in.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QList<QByteArray> readLines(const QString& path) {
    QList<QByteArray> lines;
    LineReader reader(path);
    while (!reader.atEnd())
        lines.append(reader.readLine());
    return lines;
}

TEST(LineReader, SplitsAtEveryTerminator) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QList<QByteArray> lines;
    };
    const QByteArray longLine(200000, 'x'); // crosses several read chunks
    const Case cases[] = {
        {"empty file", "", {}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone CR", "a\rb\r", {"a", "b"}},
        {"mixed", "a\r\n\rb\nc", {"a", "", "b", "c"}},
        {"no final terminator", "a\nlast", {"a", "last"}},
        {"empty lines", "\n\n", {"", ""}},
        {"NUL and invalid UTF-8 kept", QByteArray("a\0b\xff\n", 5), {QByteArray("a\0b\xff", 4)}},
        {"long line", longLine + "\r\nz", {longLine, "z"}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases)
        EXPECT_EQ(readLines(writeFile(dir, c.bytes)), c.lines) << c.name;
}

TEST(LineReader, CrLfSplitAcrossChunksIsOneTerminator) {
    QTemporaryDir dir;
    QByteArray bytes(65535, 'a');
    bytes += "\r\nb";
    const auto lines = readLines(writeFile(dir, bytes));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], "b");
}

TEST(LineReader, MissingFileFailsWithItsPath) {
    try {
        LineReader reader(QStringLiteral("/nonexistent/dir/x.txt"));
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_TRUE(failure.description().contains(QStringLiteral("/nonexistent/dir/x.txt")));
    }
}

TEST(LineAppender, CreatesThenAppendsWithCrLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    for (const char* text : {"one", "two"}) {
        LineAppender appender(path);
        appender.writeLine(text);
        appender.close();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "one\r\ntwo\r\n");
}

} // namespace
} // namespace tabulark::platform
