#include "filelist/samplefiles.h"
#include "import/availability.h"
#include "platform/failure.h"
#include "platform/widgets/qtprompts.h"
#include "shell/program.h"
#include "spreadsheet/spreadsheetfixture.h"
#include "support/fixtures.h"
#include "support/memorysettings.h"
#include "support/scriptedprompts.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tabulark::shell {
namespace {

using namespace testing;

QStringList& qtWarnings() {
    static QStringList warnings;
    return warnings;
}

void recordQtWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        qtWarnings() << message;
}

// Start-up with a program folder and a temporary folder of the test's own.
class StartupTest : public SpreadsheetTest {
protected:
    void SetUp() override {
        SpreadsheetTest::SetUp();
        m_oldTemp = qgetenv("TEMP");
        ::chmod(QFile::encodeName(m_temp.path()).constData(), 0700);
        qputenv("TEMP", QFile::encodeName(m_temp.path()));
    }
    void TearDown() override {
        qputenv("TEMP", m_oldTemp);
        SpreadsheetTest::TearDown();
    }
    static QString converterCopy(const Program& program) {
        return program.workFolder() + QStringLiteral("/pdftotext");
    }
    // A converter bundle beside the program, so the test sees which build was placed.
    void bundleConverters() {
        for (const char* width : {"32", "64"}) {
            const QString folder = m_program.filePath(QStringLiteral("converters/") + QLatin1String(width));
            QDir().mkpath(folder);
            makeScript(folder + QStringLiteral("/pdftotext"), QByteArray("echo ") + width + "\n");
        }
    }

    QTemporaryDir m_program;
    QTemporaryDir m_temp;
    QByteArray m_oldTemp;
    ScriptedPrompts m_prompts;
    MemorySettings m_settings;
};

TEST_F(StartupTest, PlainStartShowsNothingAndPlacesTheConverter) {
    Program program(m_prompts, m_settings, m_program.path());
    EXPECT_TRUE(program.startUp());
    EXPECT_TRUE(m_prompts.asked().empty());
    EXPECT_EQ(program.window().windowTitle(), QStringLiteral("Tabulark"));
    EXPECT_TRUE(program.window().styleSheet().isEmpty());
    EXPECT_EQ(program.window().palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_FALSE(program.window().windowIcon().isNull());
    EXPECT_TRUE(QFileInfo::exists(converterCopy(program)));
}

// Qt appends an application display name to every window's caption; with the
// application's title as its name, captions stay exactly as the program gives them.
TEST_F(StartupTest, ApplicationTitleAddsNothingToCaptions) {
    Program program(m_prompts, m_settings, m_program.path());
    program.startUp();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Tabulark"));
    // No display name of its own: it follows the application's name.
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
    QCoreApplication::setApplicationName(QStringLiteral("Tabulark"));

    platform::QtPrompts dialogs(&program.window());
    QString shown;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        shown = box->windowHandle()->title();
        box->close();
    });
    dialogs.message(QStringLiteral("Application Error"), QStringLiteral("Text"), platform::Buttons::Ok,
                    platform::Icon::Critical);
    EXPECT_EQ(shown, QStringLiteral("Application Error"));
}

TEST_F(StartupTest, SkinFileIsAppliedOverTheButtonFaceColour) {
    QDir(m_program.path()).mkdir(QStringLiteral("x"));
    writeBytes(m_program.filePath(QStringLiteral("x/o.cjs")), "QPushButton { color: navy; }");
    Program program(m_prompts, m_settings, m_program.path());
    program.startUp();
    EXPECT_EQ(program.window().styleSheet(), QStringLiteral("QPushButton { color: navy; }"));
    EXPECT_NE(program.window().palette().color(QPalette::Window), QColor(Qt::white));
}

// A .cur file of one 8 x 8 picture (32 bits a pixel) with the given hot spot.
QByteArray cursorFile(quint16 hotX, quint16 hotY) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 pictureSize = 40 + 8 * 8 * 4 + 8 * 4;
    out << quint16(0) << quint16(2) << quint16(1);                           // directory: a cursor, one entry
    out << quint8(8) << quint8(8) << quint8(0) << quint8(0) << hotX << hotY; // entry: size, hot spot
    out << pictureSize << quint32(6 + 16);
    out << quint32(40) << qint32(8) << qint32(16) << quint16(1) << quint16(32); // picture and mask, stacked
    for (int i = 0; i < 6; ++i)
        out << quint32(0);
    for (int pixel = 0; pixel < 8 * 8; ++pixel)
        out << quint32(0xFF000000);
    for (int row = 0; row < 8; ++row)
        out << quint32(0); // the mask: every pixel shown
    return bytes;
}

TEST_F(StartupTest, HandPointerKeepsTheHotSpotOfItsFile) {
    const QPoint hotSpots[] = {{0, 0}, {2, 5}, {7, 7}};
    for (const QPoint hotSpot : hotSpots) {
        writeBytes(m_program.filePath(QStringLiteral("HAND-M.CUR")),
                   cursorFile(static_cast<quint16>(hotSpot.x()), static_cast<quint16>(hotSpot.y())));
        Program program(m_prompts, m_settings, m_program.path());
        program.startUp();
        EXPECT_TRUE(m_prompts.asked().empty());
        auto* button = program.window().findChild<QWidget*>(QStringLiteral("PushButton1"));
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &move);
        EXPECT_EQ(program.window().cursor().hotSpot(), hotSpot);
        EXPECT_EQ(program.window().cursor().pixmap().size(), QSize(8, 8));
    }
}

TEST_F(StartupTest, EmptySampleRecordStaysEmptyAndIsRecordedAgainNextStart) {
    {
        Program program(m_prompts, m_settings, m_program.path());
        program.startUp();
    }
    EXPECT_TRUE(m_prompts.asked().empty());
    EXPECT_TRUE(m_settings.read(filelist::kSnapshotKey, QStringLiteral("absent")).isEmpty());

    QDir(m_program.path()).mkdir(QStringLiteral("Samples"));
    writeBytes(m_program.filePath(QStringLiteral("Samples/a.pdf")), "%PDF");
    Program again(m_prompts, m_settings, m_program.path());
    again.startUp();
    EXPECT_FALSE(m_settings.read(filelist::kSnapshotKey, QString()).isEmpty());
}

TEST_F(StartupTest, NoSpreadsheetInstanceShowsOnlyItsMessageAndWritesNoConverter) {
    const import::FailingInstanceCreation failing(QStringLiteral("Cannot create"));
    m_prompts.answer(platform::Answer::Ok);
    Program program(m_prompts, m_settings, m_program.path());
    EXPECT_FALSE(program.startUp());
    ASSERT_EQ(m_prompts.messages().size(), 1);
    EXPECT_TRUE(m_prompts.messages()[0].startsWith(QStringLiteral("Error 842001.")));
    EXPECT_FALSE(QFileInfo::exists(converterCopy(program)));
}

TEST_F(StartupTest, ExistingConverterFileIsUsedAsItIs) {
    Program program(m_prompts, m_settings, m_program.path());
    writeBytes(converterCopy(program), "someone's converter");
    program.startUp();
    EXPECT_EQ(readBytes(converterCopy(program)), "someone's converter");
}

TEST_F(StartupTest, AddressWidthChoosesTheBuildAndAFailedQueryTakesThirtyTwo) {
    bundleConverters();
    {
        Program program(m_prompts, m_settings, m_program.path());
        program.setAddressWidthQuery([] { return QStringLiteral("64"); });
        program.startUp();
        EXPECT_TRUE(readBytes(converterCopy(program)).contains("echo 64"));
    }
    m_prompts.answer(platform::Answer::Ok);
    Program program(m_prompts, m_settings, m_program.path());
    program.setAddressWidthQuery([]() -> QString { throw platform::Failure(QStringLiteral("No width")); });
    program.startUp();
    ASSERT_EQ(m_prompts.messages().size(), 1);
    EXPECT_TRUE(m_prompts.messages()[0].contains(QStringLiteral("Form1.Form_Load at line 160\r\r")));
    EXPECT_TRUE(readBytes(converterCopy(program)).contains("echo 32"));
}

TEST_F(StartupTest, FailingConverterWriteIsReportedAndStartUpGoesOn) {
    // No usable temporary folder: TEMP unset and the system's temporary folder a plain file.
    const QByteArray oldTmpdir = qgetenv("TMPDIR");
    qunsetenv("TEMP");
    const QString notAFolder = m_temp.filePath(QStringLiteral("file"));
    writeBytes(notAFolder, "");
    qputenv("TMPDIR", QFile::encodeName(notAFolder));
    m_prompts.answer(platform::Answer::Ok);
    Program program(m_prompts, m_settings, m_program.path());
    program.setAddressWidthQuery([] { return QStringLiteral("64"); });
    EXPECT_TRUE(program.startUp());
    qputenv("TMPDIR", oldTmpdir);
    ASSERT_EQ(m_prompts.messages().size(), 1);
    EXPECT_TRUE(m_prompts.messages()[0].contains(QStringLiteral("Form1.Form_Load at line 166\r\r")));
}

TEST_F(StartupTest, NoConverterAnywhereGivesOnlyTheReportOfTheMissingBuild) {
    const QByteArray oldPath = qgetenv("PATH");
    const QTemporaryDir emptyPath;
    qputenv("PATH", QFile::encodeName(emptyPath.path()));
    const QtMessageHandler previous = qInstallMessageHandler(recordQtWarning);
    for (const auto& [width, line] : {std::pair{"64", 164}, std::pair{"32", 168}}) {
        SCOPED_TRACE(width);
        ScriptedPrompts prompts;
        prompts.answer(platform::Answer::Ok);
        Program program(prompts, m_settings, m_program.path());
        program.setAddressWidthQuery([width] { return QLatin1String(width); });
        EXPECT_TRUE(program.startUp());
        ASSERT_EQ(prompts.messages().size(), 1);
        EXPECT_TRUE(prompts.messages()[0].contains(QStringLiteral("The converter pdftotext was not found.")));
        EXPECT_TRUE(
            prompts.messages()[0].contains(QStringLiteral("Form1.Form_Load at line %1\r\r").arg(line)));
        EXPECT_FALSE(QFileInfo::exists(converterCopy(program)));
    }
    qInstallMessageHandler(previous);
    qputenv("PATH", oldPath);
    EXPECT_EQ(std::exchange(qtWarnings(), {}), QStringList());
}

TEST_F(StartupTest, EachProgramWorksInAFolderOfItsOwnThatGoesWithIt) {
    {
        Program first(m_prompts, m_settings, m_program.path());
        Program second(m_prompts, m_settings, m_program.path());
        first.startUp();
        second.startUp();
        EXPECT_NE(first.workFolder(), second.workFolder());
        for (const Program* program : {&first, &second}) {
            EXPECT_EQ(QFileInfo(program->workFolder()).absolutePath(), m_temp.path());
            EXPECT_TRUE(QFileInfo::exists(converterCopy(*program)));
        }
        writeBytes(first.workFolder() + QStringLiteral("/opened copy.xlsx"), "read by another program");
    }
    EXPECT_EQ(QDir(m_temp.path()).entryList({QStringLiteral("window-*")}, QDir::Dirs), QStringList());
}

} // namespace
} // namespace tabulark::shell
