/*
 * Checks the text-file helpers used on converter output. textIsUnreadable judges an output file,
 * and readTextFileLines reads one into lines. appendSplitText appends a source to a destination,
 * turning each find string into a marker and ending every line in CR LF, optionally after file and
 * page cells. Each helper takes the prompts object, so a file that cannot be read is reported
 * through it. Tests write input bytes into a temporary folder and compare a verdict or the
 * destination's exact bytes.
 */
#include "extract/textreading.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tabulark::extract {
namespace {

using testing::readBytes;
using testing::ScriptedPrompts;
using testing::writeBytes;

// The table pins the verdict by example. Empty input, blank lines and five plain letters are
// readable. A form feed with few other characters is unreadable, as are tabs, NUL bytes,
// undecodable bytes, and curly quotes and dashes. Six accented, Greek or no-break-space characters
// stay readable.
TEST(TextIsUnreadable, Verdicts) {
    const struct {
        const char* name;
        QByteArray text;
        bool unreadable;
    } cases[] = {
        {"form feeds one per line", "\f\n\f\n\f\n", true},
        {"form feeds on one line", "\f\f\f", true},
        {"ab and a form feed", "ab\f", true},
        {"form feed then abcdef", "\fabcdef", false},
        {"1, 2, 3 on lines, then a form feed", "1\n2\n3\n\f", true},
        {"123456 alone", "123456\n", false},
        {"empty file", "", false},
        {"empty lines only", "\n\n\n", false},
        {"five printable only", "abcde", false},
        {"six spaces", "      ", false},
        {"six tabs", "\t\t\t\t\t\t", true},
        {"curly quotes and dashes (1252 codes 128-159)", "\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\x93\xE2\x82\xAC",
         true},
        {"accented letters", "\xC3\xA9\xC3\xA8\xC3\xBC\xC3\xB1\xC3\xA0\xC3\xA7", false},
        {"greek letters", "\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4\xCE\xB5\xCE\xB6", false},
        {"undecodable bytes", "\xFF\xFE\xFD", true},
        {"NUL bytes then five letters", QByteArray("\0\0abcde", 7), true},
        {"no-break spaces", "\xC2\xA0\xC2\xA0\xC2\xA0\xC2\xA0\xC2\xA0\xC2\xA0", false},
    };
    // One output file is rewritten for every case, so each verdict sees only that case's bytes. No
    // answers are scripted, since every file exists.
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        writeBytes(path, c.text);
        ScriptedPrompts prompts;
        EXPECT_EQ(textIsUnreadable(prompts, path), c.unreadable) << c.name;
    }
}

// A file that cannot be opened yields exactly one message, answered Ok from the script, and is
// then judged readable, not unreadable.
TEST(TextIsUnreadable, MissingFileIsReportedOnceAndJudgedReadable) {
    ScriptedPrompts prompts;
    prompts.answer(platform::Answer::Ok);
    EXPECT_FALSE(textIsUnreadable(prompts, QStringLiteral("/nonexistent/out.txt")));
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages()[0].contains(
        QStringLiteral("\r\nin Marrowdale2021/08/31.Main.ReadFileToStringFSOLine at line 102\r\r")));
}

// CR LF, a lone CR and LF each end a line, and the empty line between is kept. The last line needs
// no terminator, and the bytes C2 B8 are read as UTF-8 into U+00B8.
TEST(ReadTextFileLines, LinesAsRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    writeBytes(path, "one\r\n\r\ntwo\rthree\n\xC2\xB8");
    ScriptedPrompts prompts;
    EXPECT_EQ(readTextFileLines(prompts, path),
              (QStringList{QStringLiteral("one"), QString(), QStringLiteral("two"), QStringLiteral("three"),
                           QStringLiteral("\u00B8")}));
}

// source writes a fresh numbered file each call, so cases never share a source. Every case appends
// to the same 1.txt, which the tests remove first when they need it empty.
class AppendFileFSOTest : public ::testing::Test {
protected:
    QString source(const QByteArray& bytes) {
        const QString path = m_dir.filePath(QStringLiteral("src%1.txt").arg(m_sources++));
        writeBytes(path, bytes);
        return path;
    }
    QString destination() const { return m_dir.filePath(QStringLiteral("1.txt")); }
    QTemporaryDir m_dir;
    int m_sources = 0;
    ScriptedPrompts m_prompts;
};

// Every occurrence of find becomes the marker, and an empty find leaves the line as it is. Every
// line end, a missing one too, becomes CR LF. Invalid bytes pass through untouched, and form feeds
// are dropped.
TEST_F(AppendFileFSOTest, ReplacesEveryOccurrenceAndEndsLinesInCrLf) {
    const QString marker = QStringLiteral("\u00B8");
    const struct {
        const char* name;
        QByteArray in;
        QString find;
        QByteArray out;
    } cases[] = {
        {"comma", "a,b,,c\n", QStringLiteral(","),
         "a\xC2\xB8"
         "b\xC2\xB8\xC2\xB8"
         "c\r\n"},
        {"empty find copies unchanged", "a,b\n", QString(), "a,b\r\n"},
        {"two characters as one string", "a; b;c\n", QStringLiteral("; "),
         "a\xC2\xB8"
         "b;c\r\n"},
        {"last line without terminator", "x\ny", QStringLiteral(","), "x\r\ny\r\n"},
        {"lone CR and CR LF lines", "x\ry\r\n", QStringLiteral(","), "x\r\ny\r\n"},
        {"invalid bytes kept", "\xFF,\n", QStringLiteral(","), "\xFF\xC2\xB8\r\n"},
        // The converter starts each page after the first with a form feed; it
        // never reaches a cell, and a line of only a form feed stays a row.
        {"page break before a number", "1.\n\f2.\n", QStringLiteral(","), "1.\r\n2.\r\n"},
        {"page break alone", "a\n\f", QStringLiteral(","), "a\r\n\r\n"},
        {"page break inside a line", "a\f,b\n", QStringLiteral(","),
         "a\xC2\xB8"
         "b\r\n"},
    };
    for (const auto& c : cases) {
        QFile::remove(destination());
        EXPECT_TRUE(appendSplitText(m_prompts, destination(), source(c.in), c.find, marker)) << c.name;
        EXPECT_EQ(readBytes(destination()), c.out) << c.name;
    }
}

// Each line starts with the file name and the page its text is on; the
// converter ends every page, the last included, with a form feed.
TEST_F(AppendFileFSOTest, SourceCellsNameTheFileAndPage) {
    // Cells are joined by the marker, and pages count from 1. E.g. "a\n\f\fc\n\f" puts a on page 1
    // and c on page 3, skipping empty page 2, and its closing form feed gives an empty row on page
    // 3.
    const QString marker = QStringLiteral("|");
    const struct {
        const char* name;
        QByteArray in;
        QByteArray out;
    } cases[] = {
        {"two pages", "a\nb\n\fc\n\f", "f.pdf|1|a\r\nf.pdf|1|b\r\nf.pdf|2|c\r\nf.pdf|2|\r\n"},
        {"an empty page between", "a\n\f\fc\n\f", "f.pdf|1|a\r\nf.pdf|3|c\r\nf.pdf|3|\r\n"},
        {"an empty last page", "a\n\f\f", "f.pdf|1|a\r\nf.pdf|2|\r\n"},
        {"split text after the cells", "x,y\n", "f.pdf|1|x|y\r\n"},
        {"no text at all", "\f", "f.pdf|1|\r\n"},
    };
    for (const auto& c : cases) {
        QFile::remove(destination());
        EXPECT_TRUE(appendSplitText(m_prompts, destination(), source(c.in), QStringLiteral(","), marker,
                                    SourceCells{QStringLiteral("f.pdf"), marker}))
            << c.name;
        EXPECT_EQ(readBytes(destination()), c.out) << c.name;
    }
}

// The second call writes after the first call's line, and its source's missing final newline still
// becomes CR LF.
TEST_F(AppendFileFSOTest, AppendsAfterExistingLines) {
    appendSplitText(m_prompts, destination(), source("first\n"), QString(), QString());
    appendSplitText(m_prompts, destination(), source("second"), QString(), QString());
    EXPECT_EQ(readBytes(destination()), "first\r\nsecond\r\n");
}

// A missing source is reported once and returns false, yet the destination is still created, with
// no bytes in it.
TEST_F(AppendFileFSOTest, MissingSourceIsReportedAndLeavesAnEmptyDestination) {
    m_prompts.answer(platform::Answer::Ok);
    EXPECT_FALSE(appendSplitText(m_prompts, destination(), m_dir.filePath(QStringLiteral("missing.txt")),
                                 QString(), QString()));
    ASSERT_EQ(m_prompts.messages().size(), 1);
    EXPECT_TRUE(m_prompts.messages()[0].contains(QStringLiteral("Main.AppendFileFSO at line 104\r\r")));
    EXPECT_TRUE(QFile::exists(destination()));
    EXPECT_EQ(readBytes(destination()), QByteArray());
}

} // namespace
} // namespace tabulark::extract
