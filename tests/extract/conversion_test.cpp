#include "extract/conversion.h"
#include "extract/conversionsahead.h"
#include "extract/textreading.h"
#include "platform/files.h"
#include "platform/tempfolder.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tabulark::extract {
namespace {

using testing::readBytes;

// Conversions with the real converter on PDFs the test makes.
class ConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_converter = testing::realConverter();
        if (m_converter.isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
    }
    OutputLocation run(const QString& source, const QString& password = QString()) {
        return convert({.converterPath = m_converter,
                        .workFolder = platform::temporaryFolder(),
                        .sourcePath = source,
                        .password = password},
                       m_bar, QString());
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString pdf(const QString& name) const {
        return testing::makeTextPdf(path(name),
                                    {QStringLiteral("Invoice 1234"), QStringLiteral("Apples, 3, 1.20")});
    }

    QString m_converter;
    QTemporaryDir m_dir;
    testing::RecordingBar m_bar;
    testing::ScriptedPrompts m_prompts;
};

TEST_F(ConversionTest, TextPdfIsReadable) {
    const OutputLocation out = run(pdf(QStringLiteral("a.pdf")));
    EXPECT_EQ(out.outputPath, path(QStringLiteral("a.txt")));
    EXPECT_FALSE(out.redirected());
    ASSERT_TRUE(QFile::exists(out.outputFile));
    EXPECT_FALSE(textIsUnreadable(m_prompts, out.outputFile));
    EXPECT_EQ(readTextFileLines(m_prompts, out.outputFile).mid(0, 2),
              (QStringList{QStringLiteral("Invoice 1234"), QStringLiteral("Apples, 3, 1.20")}));
}

TEST_F(ConversionTest, ImageOnlyPdfIsUnreadable) {
    const OutputLocation out = run(testing::makeImagePdf(path(QStringLiteral("scan.pdf"))));
    ASSERT_TRUE(QFile::exists(out.outputFile));
    EXPECT_TRUE(textIsUnreadable(m_prompts, out.outputFile));
}

TEST_F(ConversionTest, OpeningPasswordNeedsTheRightPassword) {
    const QString source = pdf(QStringLiteral("locked.pdf"));
    testing::encryptPdf(source, QStringLiteral("open sesame"), QStringLiteral("owner"));
    EXPECT_FALSE(QFile::exists(run(source).outputFile));
    EXPECT_FALSE(QFile::exists(run(source, QStringLiteral("wrong")).outputFile));
    // Given as owner password first, then retried as the opening password.
    const OutputLocation out = run(source, QStringLiteral("open sesame"));
    ASSERT_TRUE(QFile::exists(out.outputFile));
    EXPECT_EQ(out.verdict, ConverterVerdict::Done);
    EXPECT_FALSE(textIsUnreadable(m_prompts, out.outputFile));
}

// A file is damaged, needs a password or lacks the pages asked for only when
// the converter plainly says so.
TEST_F(ConversionTest, VerdictOnlyWhenTheConverterSaysSo) {
    const QByteArray whole = readBytes(pdf(QStringLiteral("whole.pdf")));
    const QString locked = pdf(QStringLiteral("locked.pdf"));
    testing::encryptPdf(locked, QStringLiteral("open sesame"), QStringLiteral("owner"));
    using enum ConverterVerdict;
    const struct {
        const char* name;
        QByteArray bytes;   // empty with a script: the PDF is "%PDF"
        QString password;   // given to the conversion
        const char* script; // nullptr: the real converter
        ConverterVerdict verdict;
        ConverterExit exit = ConverterExit::PdfNotOpened;
    } cases[] = {
        {"empty", "", {}, nullptr, Damaged},
        {"not a pdf", "Meeting notes, not a PDF at all.\n", {}, nullptr, Damaged},
        {"truncated", whole.left(whole.size() / 2), {}, nullptr, Damaged},
        {"truncated, password given", whole.left(whole.size() / 2), QStringLiteral("pw"), nullptr, Damaged},
        {"whole", whole, {}, nullptr, Done, ConverterExit::Done},
        {"locked, no password", readBytes(locked), {}, nullptr, PasswordNeeded},
        {"locked, wrong password", readBytes(locked), QStringLiteral("wrong"), nullptr, PasswordNeeded},
        {"syntax errors and a password error",
         "%PDF",
         {},
         "echo 'Syntax Error: xref' >&2\necho 'Command Line Error: Incorrect password' >&2\nexit 1\n",
         PasswordNeeded},
        {"password error with another status",
         "%PDF",
         {},
         "echo 'Command Line Error: Incorrect password' >&2\nexit 3\n",
         Failed,
         ConverterExit::NotPermitted},
        {"syntax errors with another status",
         "%PDF",
         {},
         "echo 'Syntax Error: xref' >&2\nexit 3\n",
         Failed,
         ConverterExit::NotPermitted},
        {"status 1 without syntax errors",
         "%PDF",
         {},
         "echo 'I/O Error: Could not open' >&2\nexit 1\n",
         Failed},
        {"output not opened",
         "%PDF",
         {},
         "echo 'I/O Error: Could not open' >&2\nexit 2\n",
         Failed,
         ConverterExit::OutputNotOpened},
        {"page range refused",
         "%PDF",
         {},
         "echo 'Wrong page range given: the first page (5) can not be after the last page (2).' >&2\nexit "
         "99\n",
         NoSuchPage,
         ConverterExit::OtherError},
        {"another error of status 99",
         "%PDF",
         {},
         "echo 'Out of memory' >&2\nexit 99\n",
         Failed,
         ConverterExit::OtherError},
        {"a status of no meaning",
         "%PDF",
         {},
         "echo 'Syntax Error: xref' >&2\nexit 7\n",
         Failed,
         ConverterExit::UnknownStatus},
        {"crash after syntax errors",
         "%PDF",
         {},
         "echo 'Syntax Error: xref' >&2\nkill -KILL $$\n",
         Failed,
         ConverterExit::NotRun},
    };
    const QString script = path(QStringLiteral("converter"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = path(QString::fromUtf8(c.name) + QStringLiteral(".pdf"));
        testing::writeBytes(source, c.bytes);
        if (c.script)
            testing::makeScript(script, c.script);
        const Conversion conversion{.converterPath = c.script ? script : m_converter,
                                    .workFolder = platform::temporaryFolder(),
                                    .sourcePath = source,
                                    .password = c.password};
        const OutputLocation alone = convert(conversion, m_bar, QString());
        EXPECT_EQ(alone.verdict, c.verdict);
        EXPECT_EQ(QFile::exists(alone.outputFile), c.bytes == whole);
        QFile::remove(alone.outputFile);

        // The end itself: the converter's status by its meaning, and the end of what it said.
        const OutputLocation planned = planOutput(conversion);
        const ConverterEnd end = runConverter(commandFor(conversion, planned), m_bar, QString());
        EXPECT_EQ(end.exit, c.exit);
        EXPECT_EQ(end.verdict, c.verdict);
        EXPECT_EQ(end.errorTail.isEmpty(), c.verdict == Done);
        QFile::remove(planned.outputFile);

        ConversionsAhead ahead(1, 0,
                               [&](int row) { return row == 1 ? std::optional(conversion) : std::nullopt; });
        ahead.reach(1);
        ASSERT_TRUE(ahead.matches(1, conversion));
        const OutputLocation started = ahead.finish(1, m_bar, QString(), std::nullopt);
        EXPECT_EQ(started.verdict, c.verdict);
        QFile::remove(started.outputFile);
    }
}

TEST_F(ConversionTest, OwnerPasswordOnlyConvertsWithoutPassword) {
    const QString source = pdf(QStringLiteral("restricted.pdf"));
    testing::encryptPdf(source, QString(), QStringLiteral("owner"));
    EXPECT_TRUE(QFile::exists(run(source).outputFile));
}

TEST_F(ConversionTest, ExistingTextFileBesideThePdfSurvives) {
    const QString source = pdf(QStringLiteral("a.pdf"));
    const QByteArray mine = "my own notes\r\n";
    testing::writeBytes(path(QStringLiteral("a.txt")), mine);
    const OutputLocation out = run(source);
    EXPECT_EQ(out.outputPath, path(QStringLiteral("a.txt"))); // still the name the user is shown
    EXPECT_TRUE(out.redirected());
    EXPECT_EQ(readBytes(path(QStringLiteral("a.txt"))), mine);
    EXPECT_TRUE(readBytes(out.outputFile).startsWith("Invoice 1234"));
    QFile::remove(out.outputFile);
}

TEST_F(ConversionTest, PdfInReadOnlyFolderConverts) {
    QDir(m_dir.path()).mkdir(QStringLiteral("ro"));
    const QString source = pdf(QStringLiteral("ro/a.pdf"));
    ::chmod(QFile::encodeName(path(QStringLiteral("ro"))).constData(), 0555);
    const OutputLocation out = run(source);
    EXPECT_TRUE(QFile::exists(out.outputFile));
    EXPECT_EQ(out.redirected(), !platform::isWritableFolder(path(QStringLiteral("ro"))));
    if (out.redirected())
        QFile::remove(out.outputFile);
    ::chmod(QFile::encodeName(path(QStringLiteral("ro"))).constData(), 0755);
}

// Names the converter would turn into another output name, and names that
// would change a command line run through a shell.
TEST_F(ConversionTest, AwkwardNamesConvertUnderTheirOutputName) {
    const struct {
        const char* name;
        const char* outputPath;
    } cases[] = {
        {"mixed.Pdf", "mixed.txt"},
        {"noextension", "noextension.txt"},
        {"several.dots.in.name.pdf", "several.dots.in.name.txt"},
        {"upper.PDF", "upper.txt"},
        {"with spaces .pdf", "with spaces .txt"},
        {"say \"hi\".pdf", "say \"hi\".txt"},
        {"$HOME;ls&x`id`.pdf", "$HOME;ls&x`id`.txt"},
        {"-f 1.pdf", "-f 1.txt"},
        {"\xC3\xBC"
         "bersicht \xE6\x97\xA5\xE6\x9C\xAC.pdf",
         "\xC3\xBC"
         "bersicht \xE6\x97\xA5\xE6\x9C\xAC.txt"},
        {"new\nline.pdf", "new\nline.txt"},
    };
    for (const auto& c : cases) {
        const OutputLocation out = run(pdf(QString::fromUtf8(c.name)));
        EXPECT_EQ(out.outputPath, path(QString::fromUtf8(c.outputPath))) << c.name;
        EXPECT_TRUE(QFile::exists(out.outputFile)) << c.name;
        EXPECT_FALSE(textIsUnreadable(m_prompts, out.outputFile)) << c.name;
        QFile::remove(out.outputFile);
    }
}

} // namespace
} // namespace tabulark::extract
