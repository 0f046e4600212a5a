#include "importrunfixture.h"
#include "platform/resourceuse.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/mount.h>

namespace tabulark::import {
namespace {

// Every file below a folder with its bytes: a run that leaves this as it was
// changed, removed and left behind nothing there.
QMap<QString, QByteArray> filesBelow(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files.insert(file, readBytes(file));
    }
    return files;
}

// A small tmpfs mounted for one test, so a folder can be truly read-only or
// full even for root. Mounting needs root; tests skip where it fails.
class MountedFolder {
public:
    MountedFolder(const QString& at, const char* options) : m_at(QFile::encodeName(at)) {
        QDir().mkpath(at);
        m_mounted = ::mount("tmpfs", m_at.constData(), "tmpfs", 0, options) == 0;
    }
    ~MountedFolder() {
        if (m_mounted)
            ::umount2(m_at.constData(), MNT_DETACH);
    }
    MountedFolder(const MountedFolder&) = delete;
    MountedFolder& operator=(const MountedFolder&) = delete;
    bool mounted() const { return m_mounted; }
    bool makeReadOnly() {
        return ::mount(nullptr, m_at.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray m_at;
    bool m_mounted = false;
};

TEST_F(ImportRunTest, ThreeReadableFilesFollowOneAnotherOnOneSheet) {
    m_prompts.answer(platform::Answer::Ok);
    run({pdf(QStringLiteral("a.pdf"), {QStringLiteral("first of a"), QStringLiteral("second of a")}),
         pdf(QStringLiteral("b.pdf"), {QStringLiteral("only line of b")}),
         pdf(QStringLiteral("c.pdf"), {QStringLiteral("only line of c")})});

    // The converter ends every page with an empty line and a line holding
    // only a form feed; the form feed is dropped, the line stays a row (the
    // used cells end with the last text).
    const QStringList empty;
    EXPECT_EQ(activeRows(), (Rows{{QStringLiteral("first of a")},
                                  {QStringLiteral("second of a")},
                                  empty,
                                  empty,
                                  {QStringLiteral("only line of b")},
                                  empty,
                                  empty,
                                  {QStringLiteral("only line of c")}}));
    const auto app = result();
    ASSERT_TRUE(app);
    EXPECT_TRUE(app->Visible());
    EXPECT_EQ(app->workbooks().size(), 1u);

    QStringList processing;
    for (const QString& caption : m_bar.captions)
        if (caption.startsWith(QStringLiteral("Processing: ")) && !processing.contains(caption))
            processing << caption;
    EXPECT_EQ(processing,
              (QStringList{QStringLiteral("Processing: a.pdf"), QStringLiteral("Processing: b.pdf"),
                           QStringLiteral("Processing: c.pdf")}));
    ASSERT_EQ(m_bar.positions.size(), 4u);
    EXPECT_DOUBLE_EQ(m_bar.positions[0], 100.0 / 3);
    EXPECT_DOUBLE_EQ(m_bar.positions[1], 200.0 / 3);
    EXPECT_DOUBLE_EQ(m_bar.positions[2], 100.0);
    EXPECT_EQ(m_bar.positions[3], 0.0);
    EXPECT_EQ(m_bar.captions.back(), QStringLiteral("Progress Bar"));
    EXPECT_EQ(m_prompts.messages(), QStringList{QStringLiteral("Done.")});
    EXPECT_EQ(m_busy.entered, 1);
    EXPECT_FALSE(m_busy.isBusy());
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        EXPECT_FALSE(QFile::exists(path(QLatin1String(name)))) << name;
}

// On one sheet each file's dates read in the order its own column proves,
// and the saved workbook holds them as dates that look as printed.
TEST_F(ImportRunTest, EachFilesDatesReadInTheOrderItsColumnProves) {
    m_prompts.answer(platform::Answer::Ok);
    m_options.format = FakeOptions::Format::Characters;
    m_options.characters = QStringLiteral(";");
    run({pdf(QStringLiteral("uk.pdf"),
             {QStringLiteral("13/02/2024;(12.50)"), QStringLiteral("03/02/2024;$4")}),
         pdf(QStringLiteral("us.pdf"),
             {QStringLiteral("02/13/2024;1,234"), QStringLiteral("03/02/2024;x")})});
    const auto app = result();
    ASSERT_TRUE(app);
    const QString saved = path(QStringLiteral("out.xlsx"));
    app->ActiveWorkbook().saveAs(saved, path(QString()));
    const QMap<QString, SavedCell> cells = savedCells(saved);
    const QString dayFirst = QStringLiteral("dd\"/\"mm\"/\"yyyy");
    const QString monthFirst = QStringLiteral("mm\"/\"dd\"/\"yyyy");
    // Each file's text ends its page with two empty lines.
    EXPECT_EQ(cells.value(QStringLiteral("A1")), (SavedCell{QStringLiteral("45335"), dayFirst}));
    EXPECT_EQ(cells.value(QStringLiteral("A2")), (SavedCell{QStringLiteral("45325"), dayFirst}));
    EXPECT_EQ(cells.value(QStringLiteral("B1")),
              (SavedCell{QStringLiteral("-12.5"), QStringLiteral("0.00;\"(\"0.00\")\"")}));
    EXPECT_EQ(cells.value(QStringLiteral("B2")), (SavedCell{QStringLiteral("4"), QStringLiteral("\"$\"0")}));
    EXPECT_EQ(cells.value(QStringLiteral("A5")), (SavedCell{QStringLiteral("45335"), monthFirst}));
    EXPECT_EQ(cells.value(QStringLiteral("A6")), (SavedCell{QStringLiteral("45353"), monthFirst}));
    EXPECT_EQ(cells.value(QStringLiteral("B6")),
              (SavedCell{QStringLiteral("text:x"), QStringLiteral("General")}));

    // Kept as printed text, nothing is a value.
    app->Quit();
    m_prompts.answer(platform::Answer::Ok);
    m_options.values.reset();
    run({path(QStringLiteral("uk.pdf"))});
    const auto asText = result();
    ASSERT_TRUE(asText);
    asText->ActiveWorkbook().saveAs(saved, path(QString()));
    for (const auto& [address, cell] : savedCells(saved).asKeyValueRange())
        EXPECT_TRUE(cell.value.startsWith(QStringLiteral("text:"))) << address.toStdString();
}

TEST_F(ImportRunTest, EmptyListOnlySaysSo) {
    m_prompts.answer(platform::Answer::Ok);
    run({});
    EXPECT_EQ(m_prompts.messages(), QStringList{QStringLiteral("No files added.")});
    EXPECT_EQ(m_busy.entered, 0);
    EXPECT_TRUE(m_bar.captions.isEmpty());
    EXPECT_FALSE(result());
}

TEST_F(ImportRunTest, UnreadableFilesAreListedAndNoSpreadsheetStarts) {
    const QString scan = makeImagePdf(path(QStringLiteral("scan.pdf")));
    const QString locked = pdf(QStringLiteral("locked.pdf"), {QStringLiteral("secret")});
    encryptPdf(locked, QStringLiteral("pw"), QStringLiteral("owner"));
    m_prompts.answer(platform::Answer::Ok);
    run({scan, locked});
    EXPECT_FALSE(result());
    EXPECT_EQ(m_prompts.messages(),
              QStringList{QStringLiteral("Done.\r\nThe following files could not be read:\r\n") +
                          path(QStringLiteral("scan")) + kUnreadableReason + QStringLiteral("\r\n") +
                          path(QStringLiteral("locked")) + kProtectedReason});
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("scan.txt")))); // the unreadable text stays
}

TEST_F(ImportRunTest, SheetPerFileNamesReportLinesAfterTheTextFile) {
    m_options.oneSheetSelected = false;
    m_prompts.answer(platform::Answer::Ok);
    run({makeImagePdf(path(QStringLiteral("scan.pdf")))});
    EXPECT_EQ(m_prompts.messages(),
              QStringList{QStringLiteral("Done.\r\nThe following files could not be read:\r\n") +
                          path(QStringLiteral("scan.txt")) + kUnreadableReason});
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("scan.txt"))));
}

TEST_F(ImportRunTest, SheetPerFileShowsTheWorkbookOnlyAfterTheLastFile) {
    m_options.oneSheetSelected = false;
    m_options.passwordChecked = true;
    bool shownBeforeLast = true;
    m_prompts.type(QString())
        .during([&] {
            const auto app = result();
            shownBeforeLast = app && app->Visible();
        })
        .type(QString())
        .answer(platform::Answer::Ok);
    run({pdf(QStringLiteral("a.pdf"), {QStringLiteral("from a")}),
         pdf(QStringLiteral("b.pdf"), {QStringLiteral("from b")})});
    EXPECT_FALSE(shownBeforeLast);
    const auto app = result();
    ASSERT_TRUE(app);
    EXPECT_TRUE(app->Visible());
    const auto& sheets = app->workbooks().back()->sheets;
    QStringList names;
    for (const auto& sheet : sheets)
        names << sheet->name;
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("b.txt"), QStringLiteral("a.txt"), QStringLiteral("Sheet1")}));
    EXPECT_EQ(rowsOf(*sheets[1]).front(), QStringList{QStringLiteral("from a")});
}

TEST_F(ImportRunTest, PasswordPromptComesForEveryFileAndOpensProtectedOnes) {
    const QString locked = pdf(QStringLiteral("locked.pdf"), {QStringLiteral("secret text")});
    encryptPdf(locked, QStringLiteral("pw"), QStringLiteral("owner"));
    const QString open = pdf(QStringLiteral("open.pdf"), {QStringLiteral("open text")});
    m_options.passwordChecked = true;
    m_prompts.type(QStringLiteral("pw")).type(QString()).answer(platform::Answer::Ok);
    run({locked, open});
    ASSERT_EQ(m_prompts.asked().size(), 3u);
    EXPECT_TRUE(m_prompts.asked()[0].text.contains(locked));
    EXPECT_TRUE(m_prompts.asked()[1].text.contains(open));
    EXPECT_EQ(m_prompts.messages(), QStringList{QStringLiteral("Done.")});
    EXPECT_EQ(activeRows().front(), QStringList{QStringLiteral("secret text")});
}

TEST_F(ImportRunTest, BlankPasswordRunsTheLineWithoutPassword) {
    const QString log = path(QStringLiteral("args.log"));
    m_converter.useScript("printf '%s|' \"$@\" >> '" + log.toUtf8() + "'\necho >> '" + log.toUtf8() +
                          "'\nexec '" + realConverter().toUtf8() + "' \"$@\"\n");
    m_options.passwordChecked = true;
    m_prompts.type(QString()).answer(platform::Answer::Ok);
    const QString source = pdf(QStringLiteral("a.pdf"), {QStringLiteral("text")});
    run({source});
    EXPECT_EQ(QString::fromUtf8(readBytes(log)),
              source + QStringLiteral("|\n")); // no "-opw" before the source
}

// With "only when needed", protected files among open ones: the scripted
// prompts show which files asked, in order, and how often; conversions ahead
// change nothing. Afterwards no file, and not the converter log, holds a password.
TEST_F(ImportRunTest, PasswordsAreAskedOnlyForFilesThatNeedOneAndEarlierAnswersTriedFirst) {
    const QString open1 = pdf(QStringLiteral("open1.pdf"), {QStringLiteral("open one")});
    const QString a1 = pdf(QStringLiteral("a1.pdf"), {QStringLiteral("first under A")});
    encryptPdf(a1, QStringLiteral("pass-A"), QStringLiteral("owner-A"));
    const QString open2 = pdf(QStringLiteral("open2.pdf"), {QStringLiteral("open two")});
    const QString b1 = pdf(QStringLiteral("b1.pdf"), {QStringLiteral("under B")});
    encryptPdf(b1, QStringLiteral("pass-B"), QStringLiteral("owner-B"));
    const QString a2 = pdf(QStringLiteral("a2.pdf"), {QStringLiteral("second under A")});
    encryptPdf(a2, QStringLiteral("pass-A"), QStringLiteral("owner-A"));
    const QString notRead = QStringLiteral("Done.\r\nThe following files could not be read:");

    const std::optional<QString> cancelled;
    const struct {
        const char* name;
        QStringList files;
        std::vector<std::optional<QString>> replies;
        QStringList asked; // each password prompt's file; "again" when it says so
        QString closing;
        QStringList firstCells;
    } cases[] = {
        {"two passwords among open files",
         {open1, a1, open2, b1, a2},
         {QStringLiteral("pass-A"), QStringLiteral("pass-B")},
         {a1, b1},
         QStringLiteral("Done."),
         {QStringLiteral("open one"), QStringLiteral("first under A"), QStringLiteral("open two"),
          QStringLiteral("under B"), QStringLiteral("second under A")}},
        {"wrong then right",
         {a1, a2},
         {QStringLiteral("pass-B"), QStringLiteral("pass-A")},
         {a1, a1 + QStringLiteral(" again")},
         QStringLiteral("Done."),
         {QStringLiteral("first under A"), QStringLiteral("second under A")}},
        {"three wrong, then cancelled",
         {a1, open1, b1},
         {QStringLiteral("wrong-1"), QStringLiteral("wrong-2"), QStringLiteral("wrong-3"), cancelled},
         {a1, a1 + QStringLiteral(" again"), a1 + QStringLiteral(" again"), b1},
         notRead + QStringLiteral("\r\n") + path(QStringLiteral("a1")) + kProtectedReason +
             QStringLiteral("\r\n") + path(QStringLiteral("b1")) + kProtectedReason,
         {QStringLiteral("open one")}},
    };
    m_options.passwordChecked = true;
    m_options.onlyWhenNeededChecked = true;
    CapturedConverterLog log;
    for (const auto& c : cases)
        for (const int jobs : {1, 3}) {
            SCOPED_TRACE(std::string(c.name) + (jobs > 1 ? ", converted ahead" : ", one at a time"));
            quitAllInstances();
            m_prompts.clear();
            m_jobs = jobs;
            for (const auto& reply : c.replies)
                reply ? m_prompts.type(*reply) : m_prompts.cancel();
            m_prompts.answer(platform::Answer::Ok);
            run(c.files);

            QStringList asked;
            for (const auto& prompt : m_prompts.asked()) {
                if (prompt.kind != Prompt::Kind::Input)
                    continue;
                const QString file =
                    prompt.text.section(QLatin1Char('('), 1).section(QStringLiteral("): "), 0, 0);
                asked << (prompt.text.endsWith(QStringLiteral("\r\nThe password was not accepted."))
                              ? file + QStringLiteral(" again")
                              : file);
            }
            EXPECT_EQ(asked, c.asked);
            EXPECT_EQ(m_prompts.messages(), QStringList{c.closing});
            QStringList firstCells;
            for (const QStringList& row : activeRows())
                if (!row.isEmpty())
                    firstCells << row.front();
            EXPECT_EQ(firstCells, c.firstCells);

            const QString logged = log.take();
            EXPECT_FALSE(logged.isEmpty());
            const char* const secrets[] = {"pass-A", "pass-B", "wrong-1", "wrong-2", "wrong-3"};
            for (const auto& files : {filesBelow(folder()), filesBelow(m_converter.folder())})
                for (const auto& [file, bytes] : files.asKeyValueRange())
                    for (const char* secret : secrets)
                        EXPECT_FALSE(bytes.contains(secret)) << file.toStdString() << " holds " << secret;
            for (const char* secret : secrets)
                EXPECT_FALSE(logged.contains(QLatin1String(secret))) << secret;
        }
}

TEST_F(ImportRunTest, SplitOptions) {
    const struct {
        const char* name;
        FakeOptions::Format format;
        const char* characters;
        QStringList cells;
    } cases[] = {
        {"do not format", FakeOptions::Format::None, "", {QStringLiteral("a b,c\td; e")}},
        {"space",
         FakeOptions::Format::Space,
         "",
         {QStringLiteral("a"), QStringLiteral("b,c\td;"), QStringLiteral("e")}},
        {"comma", FakeOptions::Format::Comma, "", {QStringLiteral("a b"), QStringLiteral("c\td; e")}},
        {"tab", FakeOptions::Format::Tab, "", {QStringLiteral("a b,c"), QStringLiteral("d; e")}},
        {"these characters",
         FakeOptions::Format::Characters,
         "; ",
         {QStringLiteral("a b,c\td"), QStringLiteral("e")}},
        {"these characters, none typed",
         FakeOptions::Format::Characters,
         "",
         {QStringLiteral("a b,c\td; e")}},
    };
    converterWrites("a b,c\td; e\n");
    for (const auto& c : cases) {
        quitAllInstances();
        m_options.format = c.format;
        m_options.characters = QString::fromUtf8(c.characters);
        m_prompts.answer(platform::Answer::Ok);
        run({pdf(QStringLiteral("split.pdf"), {})});
        EXPECT_EQ(activeRows(), Rows{c.cells}) << c.name;
    }
}

TEST_F(ImportRunTest, TextHoldingTheMarkerIsSplitThereWhateverTheOption) {
    converterWrites("left\xC2\xB8right\n");
    m_prompts.answer(platform::Answer::Ok);
    run({pdf(QStringLiteral("m.pdf"), {})});
    EXPECT_EQ(activeRows(), (Rows{{QStringLiteral("left"), QStringLiteral("right")}}));
}

TEST_F(ImportRunTest, OptionChangedDuringTheRunAppliesToTheFilesNotYetAppended) {
    converterWrites("x,y\n");
    m_options.passwordChecked = true;
    m_prompts.type(QString())
        .during([&] { m_options.format = FakeOptions::Format::Comma; })
        .type(QString())
        .answer(platform::Answer::Ok);
    run({pdf(QStringLiteral("first.pdf"), {}), pdf(QStringLiteral("second.pdf"), {})});
    EXPECT_EQ(activeRows(), (Rows{{QStringLiteral("x,y")}, {QStringLiteral("x"), QStringLiteral("y")}}));
}

TEST_F(ImportRunTest, NoSplitOptionKeepsThePreviousSplitString) {
    converterWrites("x,y\n");
    m_options.format = FakeOptions::Format::Comma;
    m_options.passwordChecked = true;
    m_prompts.type(QString())
        .during([&] { m_options.format = FakeOptions::Format::NoneSelected; })
        .type(QString())
        .answer(platform::Answer::Ok);
    run({pdf(QStringLiteral("first.pdf"), {}), pdf(QStringLiteral("second.pdf"), {})});
    EXPECT_EQ(activeRows(),
              (Rows{{QStringLiteral("x"), QStringLiteral("y")}, {QStringLiteral("x"), QStringLiteral("y")}}));
}

TEST_F(ImportRunTest, SecondStartWhileRunningIsIgnored) {
    const core::ExclusiveOperation::Claim running(m_exclusive);
    run({pdf(QStringLiteral("a.pdf"), {QStringLiteral("x")})});
    EXPECT_TRUE(m_prompts.asked().empty());
    EXPECT_EQ(m_busy.entered, 0);
}

TEST_F(ImportRunTest, DamagedPdfsAreNamedAsSuchAndLeftAsTheyWere) {
    const QString good = pdf(QStringLiteral("good.pdf"), {QStringLiteral("good text")});
    const QByteArray whole = readBytes(good);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"not a pdf", "Meeting notes, not a PDF at all.\n"},
        {"truncated", whole.left(whole.size() / 2)},
    };
    QStringList files;
    QString report = QStringLiteral("Done.\r\nThe following files could not be read:");
    for (const auto& c : cases) {
        files << writeFile(QString::fromUtf8(c.name) + QStringLiteral(".pdf"), c.bytes);
        report += QStringLiteral("\r\n") + path(QString::fromUtf8(c.name)) + kDamagedReason;
    }
    files << good;
    const auto before = filesBelow(folder());
    m_prompts.answer(platform::Answer::Ok);
    run(files);
    EXPECT_EQ(m_prompts.messages(), QStringList{report});
    EXPECT_EQ(activeRows().front(), QStringList{QStringLiteral("good text")});
    EXPECT_EQ(filesBelow(folder()), before);
}

TEST_F(ImportRunTest, ConverterFaultsNameTheFileAndLeaveNothingBehind) {
    const struct {
        const char* name;
        QByteArray script; // empty: no converter at all
    } cases[] = {
        {"killed by a signal", "kill -SEGV $$\n"},
        {"failing", "echo broken >&2\nexit 1\n"},
        {"missing", ""},
    };
    const QString source = pdf(QStringLiteral("a.pdf"), {QStringLiteral("text")});
    const auto before = filesBelow(folder());
    for (const auto& c : cases) {
        if (c.script.isEmpty())
            QFile::remove(m_converter.folder() + QStringLiteral("/pdftotext"));
        else
            m_converter.useScript(c.script);
        m_prompts.clear();
        m_prompts.answer(platform::Answer::Ok);
        run({source});
        EXPECT_EQ(m_prompts.messages(),
                  QStringList{QStringLiteral("Done.\r\nThe following files could not be read:\r\n") +
                              path(QStringLiteral("a")) + kProtectedReason})
            << c.name;
        EXPECT_EQ(filesBelow(folder()), before) << c.name;
    }
}

TEST_F(ImportRunTest, AnyBytesOfTheTextReachTheSheetUnchanged) {
    const struct {
        const char* name;
        QByteArray text;
        QByteArray firstCell;
    } cases[] = {
        {"invalid UTF-8", "price \xFF\xFE 12 \xC3( end\n", "price \xFF\xFE 12 \xC3( end"},
        {"NUL bytes", QByteArray("before\0after\n", 13), QByteArray("before\0after", 12)},
        {"a line of several megabytes", QByteArray(5 << 20, 'x') + "\r\nnext\n", QByteArray(5 << 20, 'x')},
    };
    for (const auto& c : cases) {
        quitAllInstances();
        converterWrites(c.text);
        m_prompts.clear();
        m_prompts.answer(platform::Answer::Ok);
        run({pdf(QStringLiteral("t.pdf"), {})});
        EXPECT_EQ(m_prompts.messages(), QStringList{QStringLiteral("Done.")}) << c.name;
        const auto app = result();
        ASSERT_TRUE(app) << c.name;
        const std::string_view cell = app->workbooks().back()->activeSheet().text(0, 0);
        EXPECT_TRUE(cell == std::string_view(c.firstCell.constData(), std::size_t(c.firstCell.size())))
            << c.name;
    }
}

// A small PDF can make an output of gigabytes in one piece the readers would
// hold whole; such a file is named with the limit it passed, its output goes,
// and the run goes on with the next file, never holding the piece.
TEST_F(ImportRunTest, TextBombsAreNamedAndTheRunGoesOn) {
    const QByteArray page = "1\t1\t0\t0\t0\t0\t0\t0\t612\t792\t-1\t###PAGE###\n";
    const QByteArray word = "5\t1\t0\t0\t0\t0\t72\t72\t30\t10\t100\treadable\n";
    const struct {
        const char* name;
        FakeOptions::Format format;
        QByteArray bomb;   // what the converter writes for bomb.pdf
        QByteArray output; // and for fine.pdf
        QString reason;
        std::optional<QString> pages = std::nullopt;
    } cases[] = {
        // A sparse file: a gigabyte without a line end that takes no room on the disk.
        {"a line of a gigabyte", FakeOptions::Format::None, "truncate -s 1G \"$out\"", "readable\n",
         QStringLiteral("a line of its text is longer than 16 MB")},
        // The chosen pages are cut out of the text a page at a time.
        {"a line of a gigabyte, with a page range", FakeOptions::Format::None, "truncate -s 1G \"$out\"",
         "readable\n\f", QStringLiteral("a line of its text is longer than 16 MB"), QStringLiteral("1")},
        {"a page of half a million words", FakeOptions::Format::LaidOut,
         "{ printf '" + page + "'; yes '" + word.trimmed() + "' | head -n 500001; } > \"$out\"", page + word,
         QStringLiteral("a page holds more than 500,000 words")},
    };
    const QStringList files{pdf(QStringLiteral("bomb.pdf"), {}), pdf(QStringLiteral("fine.pdf"), {})};
    const auto before = filesBelow(folder());
    for (const auto& c : cases) {
        quitAllInstances();
        const QString fine = m_converter.folder() + QStringLiteral("/fine");
        writeBytes(fine, c.output);
        m_converter.useScript("for a; do last=\"$a\"; done\n"
                              "case \"$last\" in *.pdf) out=\"${last%.*}.txt\";; *) out=\"$last\";; esac\n"
                              "case \"$*\" in *bomb.pdf*) " +
                              c.bomb + ";; *) cat '" + QFile::encodeName(fine) + "' > \"$out\";; esac\n");
        m_options.format = c.format;
        m_options.pages = c.pages;
        m_prompts.clear();
        m_prompts.answer(platform::Answer::Ok);
        const double peakBefore = platform::resourceUse().peakMegabytes;
        run(files);
        EXPECT_LT(platform::resourceUse().peakMegabytes - peakBefore, 256) << c.name;
        EXPECT_EQ(m_prompts.messages(),
                  QStringList{QStringLiteral("Done.\r\nThe following files could not be read:\r\n") +
                              path(QStringLiteral("bomb")) + QStringLiteral("  - not read: ") + c.reason +
                              QLatin1Char('.')})
            << c.name;
        EXPECT_EQ(activeRows(), Rows{{QStringLiteral("readable")}}) << c.name;
        EXPECT_EQ(filesBelow(folder()), before) << c.name;
    }
}

TEST_F(ImportRunTest, ThreeHundredPagesAllArrive) {
    const QString page = pdf(QStringLiteral("page.pdf"), {QStringLiteral("one page of text")});
    QStringList arguments{QStringLiteral("--empty"), QStringLiteral("--pages")};
    for (int i = 0; i < 300; ++i)
        arguments << page;
    const QString book = path(QStringLiteral("book.pdf"));
    arguments << QStringLiteral("--") << book;
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), arguments);
    ASSERT_TRUE(qpdf.waitForFinished(60000)) << "qpdf did not run";
    ASSERT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardError().toStdString();

    m_prompts.answer(platform::Answer::Ok);
    run({book});
    EXPECT_EQ(m_prompts.messages(), QStringList{QStringLiteral("Done.")});
    const Rows rows = activeRows();
    EXPECT_EQ(std::ranges::count_if(rows,
                                    [](const QStringList& row) {
                                        return !row.isEmpty() &&
                                               row.front().endsWith(QStringLiteral("one page of text"));
                                    }),
              300);
}

TEST_F(ImportRunTest, UsersOwnTextFileBesideThePdfSurvivesInBothModes) {
    const QString source = pdf(QStringLiteral("a.pdf"), {QStringLiteral("from the pdf")});
    writeFile(QStringLiteral("a.txt"), "my own notes\r\n");
    const auto before = filesBelow(folder());
    for (const bool oneSheet : {true, false}) {
        quitAllInstances();
        m_options.oneSheetSelected = oneSheet;
        m_prompts.answer(platform::Answer::Ok);
        run({source});
        EXPECT_EQ(activeRows().front(), QStringList{QStringLiteral("from the pdf")}) << oneSheet;
        EXPECT_EQ(filesBelow(folder()), before) << oneSheet;
    }
}

TEST_F(ImportRunTest, UnreadableTextRedirectedToTheWorkFolderGoesWithTheRun) {
    // Text beside the PDF would overwrite the user's file or take another name, so it is redirected.
    const QString besideOwnFile = makeImagePdf(path(QStringLiteral("scan.pdf")));
    writeFile(QStringLiteral("scan.txt"), "my own notes\r\n");
    const QString oddExtension = makeImagePdf(path(QStringLiteral("scan2.Pdf")));
    const QString readable = pdf(QStringLiteral("a.pdf"), {QStringLiteral("from the pdf")});
    const auto before = filesBelow(folder());
    const auto workBefore = filesBelow(m_converter.folder());
    for (const bool oneSheet : {true, false}) {
        quitAllInstances();
        m_options.oneSheetSelected = oneSheet;
        m_prompts.clear();
        m_prompts.answer(platform::Answer::Ok);
        run({besideOwnFile, oddExtension, readable});
        EXPECT_EQ(m_prompts.messages(),
                  QStringList{QStringLiteral("Done.\r\nThe following files could not be read:\r\n") +
                              path(oneSheet ? QStringLiteral("scan") : QStringLiteral("scan.txt")) +
                              kUnreadableReason + QStringLiteral("\r\n") +
                              path(oneSheet ? QStringLiteral("scan2") : QStringLiteral("scan2.txt")) +
                              kUnreadableReason})
            << oneSheet;
        EXPECT_EQ(filesBelow(folder()), before) << oneSheet;
        EXPECT_EQ(filesBelow(m_converter.folder()), workBefore) << oneSheet;
    }
}

TEST_F(ImportRunTest, PdfInReadOnlyFolderImports) {
    MountedFolder readOnly(path(QStringLiteral("readonly")), "size=1m,mode=755");
    if (!readOnly.mounted())
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    const QString source = pdf(QStringLiteral("readonly/a.pdf"), {QStringLiteral("read-only text")});
    ASSERT_TRUE(readOnly.makeReadOnly());
    m_prompts.answer(platform::Answer::Ok);
    run({source});
    EXPECT_EQ(m_prompts.messages(), QStringList{QStringLiteral("Done.")});
    EXPECT_EQ(activeRows().front(), QStringList{QStringLiteral("read-only text")});
}

TEST_F(ImportRunTest, FullTemporaryFolderIsReportedAndNoUserFileIsTouched) {
    const QString temp = m_converter.folder() + QStringLiteral("/small");
    MountedFolder small(temp, "size=16k,mode=700");
    if (!small.mounted())
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    ASSERT_TRUE(QFile::link(realConverter(), temp + QStringLiteral("/pdftotext")));
    QFile filler(temp + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    while (filler.write(QByteArray(4096, 'f')) > 0 && filler.flush()) {
    }
    filler.close();
    qputenv("TEMP", QFile::encodeName(temp));

    const QString source = pdf(QStringLiteral("a.pdf"), {QStringLiteral("text that finds no room")});
    const auto before = filesBelow(folder());
    m_prompts.answer(platform::Answer::Ok).answer(platform::Answer::Ok);
    run({source});
    ASSERT_EQ(m_prompts.asked().size(), 2u);
    EXPECT_TRUE(m_prompts.asked().front().text.contains(QStringLiteral("No space left on device")))
        << m_prompts.asked().front().text.toStdString();
    // The text never reached the sheet, so the closing message names the file.
    EXPECT_EQ(m_prompts.messages().back(),
              QStringLiteral("Done.\r\nThe following files could not be read:\r\n") +
                  path(QStringLiteral("a")) + kNotCopiedReason);
    EXPECT_EQ(filesBelow(folder()), before);
}

TEST_F(ImportRunTest, UnusableTemporaryFolderIsReportedAndNoUserFileIsTouched) {
    // Neither TEMP nor the system's temporary folder is a folder.
    const QString notAFolder = writeFile(QStringLiteral("not-a-folder"), "x");
    qputenv("TEMP", QFile::encodeName(notAFolder));
    const QByteArray oldTmpDir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(notAFolder));

    const QString source = pdf(QStringLiteral("a.pdf"), {QStringLiteral("text")});
    const auto before = filesBelow(folder());
    m_prompts.answer(platform::Answer::Ok).answer(platform::Answer::Ok).answer(platform::Answer::Ok);
    run({source});
    qputenv("TMPDIR", oldTmpDir);

    ASSERT_EQ(m_prompts.asked().size(), 3u);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(m_prompts.asked()[i].text.contains(notAFolder))
            << m_prompts.asked()[i].text.toStdString();
    EXPECT_EQ(m_prompts.messages().back(),
              QStringLiteral("Done.\r\nThe following files could not be read:\r\n") +
                  path(QStringLiteral("a")) + kProtectedReason);
    EXPECT_EQ(filesBelow(folder()), before);
}

} // namespace
} // namespace tabulark::import
