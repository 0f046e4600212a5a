#include "shell/twips.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>
#include <algorithm>

namespace tabulark::testing {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

struct ControlRow {
    const char* name;
    const char* kind;
    const char* parent;
    const char* caption;
    int left, top, width, height; // twips
    double tabIndex;              // the layout split sits between two designed indexes
};

// The window as designed: every control, where it sits and what it says.
// clang-format off
const ControlRow kControls[] = {
    {"PushButton6",  "QPushButton",  "Form1",  "Help",                           120,  120,  7800, 405,  14},
    {"ListView1",    "QTreeWidget",  "Form1",  "PDF File(s)",                    120,  630,  6840, 2535, 0},
    {"PushButton3",  "QPushButton",  "Form1",  "Move Up",                        7065, 630,  855,  1200, 12},
    {"PushButton5",  "QPushButton",  "Form1",  "Move Down",                      7065, 1950, 855,  1200, 13},
    {"PushButton1",  "QPushButton",  "Form1",  "Add PDF File(s)",                120,  3250, 3840, 405,  16},
    {"PushButton4",  "QPushButton",  "Form1",  "Add All PDF File(s) In Folder",  4080, 3250, 3840, 405,  17},
    {"PushButton7",  "QPushButton",  "Form1",  "Clear List",                     120,  3760, 3840, 405,  19},
    {"PushButton8",  "QPushButton",  "Form1",  "Load Sample/Example Files",      4080, 3760, 3840, 405,  20},
    {"Frame3",       "QGroupBox",    "Form1",  "Option",                         120,  4230, 7800, 735,  21},
    {"Check1",       "QCheckBox",    "Frame3", "Prompt for password because PDF files are password protected",
                                                                                 240,  300,  6015, 255,  22},
    {"Frame2",       "QGroupBox",    "Form1",  "Import Options",                 120,  5025, 7800, 1050, 7},
    {"Option5",      "QRadioButton", "Frame2", "Import all PDF files to one sheet",        240, 300, 5655, 255, 8},
    {"Option6",      "QRadioButton", "Frame2", "Import each PDF file to a separate sheet", 240, 650, 5775, 255, 9},
    {"Frame1",       "QGroupBox",    "Form1",  "Format Options",                 8040, 30,   7800, 2450, 1},
    {"Option1",      "QRadioButton", "Frame1", "Do not format",                  240,  300,  5655, 255,  6},
    {"Option2",      "QRadioButton", "Frame1", "Split data into new Excel column by space", 240, 650,  5415, 255, 5},
    {"Option3",      "QRadioButton", "Frame1", "Split data into new Excel column by comma", 240, 1000, 5415, 255, 4},
    {"Option7",      "QRadioButton", "Frame1", "Split data into new Excel column by tab",   240, 1350, 3795, 255, 10},
    {"Option4",      "QRadioButton", "Frame1", "Split data into new Excel column by these character(s):",
                                                                                 240,  1700, 4995, 255,  3},
    {"Text1",        "QLineEdit",    "Frame1", "Text1",                          5400, 1650, 1935, 330,  2},
    {"Option8",      "QRadioButton", "Frame1", "Split data into columns as laid out on the page",
                                                                                 240,  2050, 5415, 255,  2.5},
    {"ListView2",    "QTreeWidget",  "Form1",
     "Click on file above - This is how your file appears to this software",    8040, 2570, 7800, 2485, 15},
    {"PushButton2",  "QPushButton",  "Form1",  "Start Importing",                8040, 5150, 7800, 405,  18},
    {"ProgressBar1", "QProgressBar", "Form1",  "Progress Bar",                   8040, 5670, 7800, 405,  11},
    // The band below the designed controls, last in the tab order.
    {"Frame4",       "QGroupBox",    "Form1",  "More Options",                   120,  6135, 15720, 1785, 23},
    {"Check2",       "QCheckBox",    "Frame4", "Add columns with each line's file name and page number",
                                                                                 240,  300,  6015, 255,  24},
    {"Check3",       "QCheckBox",    "Frame4", "Ask only for files that need a password, and try earlier answers first",
                                                                                 6480, 300,  6165, 255,  25},
    {"Check4",       "QCheckBox",    "Frame4", "Import only pages",              240,  650,  1860, 255,  26},
    {"Text2",        "QLineEdit",    "Frame4", "",                               2160, 610,  2400, 330,  27},
    {"Check5",       "QCheckBox",    "Frame4", "Read scanned pages with OCR (slower)", 6480, 650, 3975, 255, 28},
    {"Combo1",       "QComboBox",    "Frame4", "eng",                            10560, 610, 1935, 330,  29},
    {"Label1",       "QLabel",       "Frame4", "Dates in numbers read as",       240,  1000, 2400, 255,  0},
    {"Combo2",       "QComboBox",    "Frame4", "day-month-year",                 2700, 960,  2400, 330,  30},
    {"Check6",       "QCheckBox",    "Frame4", "Numbers have a decimal comma (1.234,56)", 6480, 1000, 3975, 255, 31},
    {"Check7",       "QCheckBox",    "Frame4", "Keep every cell as printed text", 10560, 1000, 3600, 255, 32},
    {"Check8",       "QCheckBox",    "Frame4", "Leave out page headers, footers and page numbers", 240, 1350, 6015, 255, 33},
    {"Check9",       "QCheckBox",    "Frame4", "Import only tables (with columns as laid out on the page)",
                                                                                 6480, 1350, 6165, 255,  34},
};
// clang-format on

QString captionOf(const QWidget* widget) {
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(widget))
        return frame->title();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (auto* choice = qobject_cast<const QComboBox*>(widget))
        return choice->currentText();
    if (auto* list = qobject_cast<const QTreeWidget*>(widget))
        return list->headerItem()->text(0);
    if (auto* bar = qobject_cast<const QProgressBar*>(widget))
        return bar->text();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    return {};
}

bool takesFocus(const ControlRow& row) {
    return qstrcmp(row.kind, "QGroupBox") != 0 && qstrcmp(row.kind, "QProgressBar") != 0 &&
           qstrcmp(row.kind, "QLabel") != 0;
}

using MainWindowLayout = WindowTest;

TEST_F(MainWindowLayout, EveryControlAsDesigned) {
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        QWidget* widget = control(row.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->inherits(row.kind));
        EXPECT_EQ(widget->parentWidget()->objectName(), QLatin1String(row.parent));
        EXPECT_EQ(captionOf(widget), QString::fromUtf8(row.caption));
        EXPECT_EQ(widget->geometry(), shell::twipsRect(row.left, row.top, row.width, row.height));
        // Only tables waits for the layout split to be chosen.
        EXPECT_EQ(widget->isEnabled(), qstrcmp(row.name, "Check9") != 0);
        EXPECT_FALSE(widget->isHidden());

        const bool captionFont =
            qstrcmp(row.kind, "QPushButton") == 0 || qstrcmp(row.kind, "QProgressBar") == 0;
        EXPECT_EQ(widget->font().family(), QLatin1String("Arial"));
        EXPECT_TRUE(widget->font().bold());
        EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), captionFont ? 11.25 : 9.0);
    }
}

TEST_F(MainWindowLayout, TabFollowsTheTabIndexesFromTheFileList) {
    std::vector<ControlRow> focusable;
    std::ranges::copy_if(kControls, std::back_inserter(focusable), takesFocus);
    std::ranges::sort(focusable, {}, &ControlRow::tabIndex);
    QStringList expected;
    for (const ControlRow& row : focusable)
        expected << QLatin1String(row.name);

    QStringList names;
    for (const ControlRow& row : kControls)
        names << QLatin1String(row.name);
    QStringList visited;
    QWidget* start = control("ListView1");
    QWidget* widget = start;
    do {
        if (names.contains(widget->objectName()) && (widget->focusPolicy() & Qt::TabFocus))
            visited << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != start);
    EXPECT_EQ(visited, expected);
}

TEST_F(MainWindowLayout, WindowAndListViews) {
    EXPECT_EQ(window.objectName(), QLatin1String("Form1"));
    // The designed 412 pixels and the band of two rows below.
    EXPECT_EQ(window.minimumSize(), QSize(1064, 531));
    EXPECT_EQ(window.maximumSize(), QSize(1064, 531));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);

    const auto* files = control<QTreeWidget>("ListView1");
    EXPECT_EQ(files->toolTip(),
              QStringLiteral("Drag and drop files here. Double-click item to remove it. Move | "
                             "line to right and out of window to reveal full names."));
    for (const auto& [name, widthTwips] : {std::pair{"ListView1", 6500}, std::pair{"ListView2", 7000}}) {
        const auto* list = control<QTreeWidget>(name);
        EXPECT_EQ(list->columnCount(), 1);
        EXPECT_FALSE(list->rootIsDecorated());
        EXPECT_EQ(list->columnWidth(0), shell::twips(widthTwips));
    }
    EXPECT_FALSE(control<QAbstractButton>("PushButton3")->icon().isNull());
    EXPECT_FALSE(control<QAbstractButton>("PushButton5")->icon().isNull());
}

// The file name and page columns come before the text while source rows are
// shown, and go again with the next preview of plain rows.
TEST_F(MainWindowLayout, PreviewShowsSourceColumnsOnlyForSourceRows) {
    auto* preview = control<QTreeWidget>("ListView2");
    import::PreviewPane& pane = window.previewPane();
    pane.clearRows();
    pane.addSourceRow(QStringLiteral("2024.pdf"), 2, QStringLiteral("text"));
    ASSERT_EQ(preview->columnCount(), 3);
    const QTreeWidgetItem* row = preview->topLevelItem(0);
    QStringList shown;
    for (int visual = 0; visual < 3; ++visual)
        shown << row->text(preview->header()->logicalIndex(visual));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("2024.pdf"), QStringLiteral("2"), QStringLiteral("text")}));
    EXPECT_EQ(preview->headerItem()->text(0),
              QStringLiteral("Click on file above - This is how your file appears to this software"));
    EXPECT_EQ(preview->columnWidth(0), shell::twips(7000));

    pane.clearRows();
    pane.addRow(QStringLiteral("plain"));
    EXPECT_EQ(preview->columnCount(), 1);
    EXPECT_EQ(preview->topLevelItem(0)->text(0), QStringLiteral("plain"));
}

// A row longer than the pane is shown whole: as its tip, and in a text
// column as wide as the row, which the scroll bar reaches.
TEST_F(MainWindowLayout, PreviewRowsAreNeverCutShort) {
    auto* preview = control<QTreeWidget>("ListView2");
    import::PreviewPane& pane = window.previewPane();
    const QString reason = QStringLiteral("The file ") + QString(60, QLatin1Char('x')) +
                           QStringLiteral(" can not be read by this software - damaged or not a PDF file.");
    for (const bool sourceRow : {false, true}) {
        SCOPED_TRACE(sourceRow ? "source row" : "plain row");
        pane.clearRows();
        EXPECT_EQ(preview->columnWidth(0), shell::twips(7000));
        pane.addRow(QStringLiteral("short"));
        if (sourceRow)
            pane.addSourceRow(QStringLiteral("a.pdf"), 1, reason);
        else
            pane.addRow(reason);
        const QTreeWidgetItem* row = preview->topLevelItem(1);
        EXPECT_EQ(row->toolTip(0), reason);
        EXPECT_GE(preview->columnWidth(0), preview->fontMetrics().horizontalAdvance(reason));
    }
    pane.clearRows();
    EXPECT_EQ(preview->columnWidth(0), shell::twips(7000));
}

// A caption too long for the bar stays on one line and keeps what is done and
// the file's name; the folders between give way.
TEST_F(MainWindowLayout, LongCaptionsLoseTheMiddleOfTheirPath) {
    auto* bar = control<QProgressBar>("ProgressBar1");
    core::ProgressBar& progress = window.progressBar();
    const QString folders = QStringLiteral("/home/somebody/Documents/") + QString(80, QLatin1Char('f'));
    const struct {
        QString caption;
        QString start, end;
    } cases[] = {
        {QStringLiteral("Reading scanned page 5 of 16: ") + folders + QStringLiteral("/statement.pdf"),
         QStringLiteral("Reading scanned page 5 of 16: /"), QStringLiteral("/statement.pdf")},
        {QStringLiteral("Processing: ") + QString(200, QLatin1Char('n')) + QStringLiteral(".pdf"),
         QStringLiteral("Processing: n"), QStringLiteral("n.pdf")},
    };
    for (const auto& c : cases) {
        progress.setCaption(c.caption);
        const QString shown = bar->text();
        EXPECT_LE(bar->fontMetrics().horizontalAdvance(shown), bar->contentsRect().width())
            << shown.toStdString();
        EXPECT_TRUE(shown.startsWith(c.start)) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(c.end)) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        EXPECT_EQ(progress.caption(), c.caption); // what the run set stays as it set it
    }
}

TEST_F(MainWindowLayout, ProgressBarShowsItsCaptionAtAnyPosition) {
    auto* bar = control<QProgressBar>("ProgressBar1");
    core::ProgressBar& progress = window.progressBar();
    progress.setCaption(QStringLiteral("Processing: 100% a.pdf"));
    for (double position : {0.0, 37.5, 100.0, 250.0}) {
        progress.setPosition(position);
        EXPECT_EQ(progress.position(), position);
        EXPECT_EQ(bar->text(), QStringLiteral("Processing: 100% a.pdf"));
        EXPECT_LE(bar->value(), bar->maximum());
    }
}

TEST_F(MainWindowLayout, HelpShowsTheSecondMessageOnlyAfterTheFirstIsAnswered) {
    prompts.during([&] { EXPECT_EQ(prompts.asked().size(), 1u); })
        .answer(Answer::Ok)
        .during([&] { EXPECT_EQ(prompts.asked().size(), 2u); })
        .answer(Answer::Ok);
    control<QAbstractButton>("PushButton6")->click();

    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_EQ(prompts.asked()[0].text,
              QStringLiteral(
                  "This program will:\r\r*extract text from a PDF.\r\rThis program will not:\r\r"
                  "*extract an image representing text from a PDF (text within an image within a PDF)."));
    EXPECT_EQ(prompts.asked()[1].text,
              QStringLiteral("This program will not:\r\r*handle password protected PDF files."));
    for (const Prompt& shown : prompts.asked()) {
        EXPECT_EQ(shown.caption, QStringLiteral("Tabulark"));
        EXPECT_EQ(shown.buttons, Buttons::Ok);
        EXPECT_EQ(shown.icon, Icon::None);
    }
}

TEST_F(MainWindowLayout, HelpTellsOfOcrOnlyWhileItsBoxIsTicked) {
    control<QCheckBox>("Check5")->click();
    prompts.answer(Answer::Ok).answer(Answer::Ok);
    control<QAbstractButton>("PushButton6")->click();
    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_EQ(
        prompts.asked()[0].text,
        QStringLiteral("This program will:\r\r*extract text from a PDF.\r\rThis program will not:\r\r"
                       "*extract an image representing text from a PDF (text within an image within a PDF)."
                       "\r\rWith \"Read scanned pages with OCR (slower)\" ticked, this program will also:\r\r"
                       "*read images of text in a PDF (scanned pages) by OCR."));
    EXPECT_EQ(prompts.asked()[1].text,
              QStringLiteral("This program will not:\r\r*handle password protected PDF files."));
}

TEST_F(MainWindowLayout, OcrLanguagesAreListedWhenTheChoiceFirstOpens) {
    auto* choice = control<QComboBox>("Combo1");
    choice->setCurrentText(QStringLiteral("eng+deu"));
    settings.writes.clear();
    EXPECT_EQ(choice->count(), 0);
    choice->showPopup();
    EXPECT_GE(choice->findText(QStringLiteral("eng")), 0);
    EXPECT_EQ(choice->findText(QStringLiteral("osd")), -1);
    EXPECT_EQ(choice->currentText(), QStringLiteral("eng+deu"));
    EXPECT_TRUE(settings.writes.isEmpty());
    choice->hidePopup();
}

using PointerFeedback = WindowTest;

TEST_F(PointerFeedback, HoverNeverReplacesTheHourglass) {
    QWidget* button = control("PushButton2");
    const QPoint background(532, 100); // between the left-hand controls and the format options
    ASSERT_EQ(window.childAt(background), nullptr);

    window.enterBusy();
    moveOver(button);
    moveOver(&window, background);
    EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
    window.leaveBusy();

    moveOver(button);
    EXPECT_EQ(window.cursor().shape(), Qt::PointingHandCursor);
    moveOver(&window, background);
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PointerFeedback, EachControlKeepsItsOwnRule) {
    // clang-format off
    const std::pair<const char*, Qt::CursorShape> kRules[] = {
        {"PushButton3", Qt::PointingHandCursor}, {"Option4", Qt::ArrowCursor},
        {"PushButton8", Qt::PointingHandCursor}, {"Frame2", Qt::ArrowCursor},
        {"PushButton6", Qt::PointingHandCursor}, {"ListView1", Qt::ArrowCursor},
        {"PushButton1", Qt::PointingHandCursor}, {"ListView2", Qt::ArrowCursor},
    };
    // clang-format on
    for (const auto& [name, shape] : kRules) {
        QWidget* widget = control(name);
        if (auto* list = qobject_cast<QTreeWidget*>(widget))
            widget = list->viewport();
        moveOver(widget);
        EXPECT_EQ(window.cursor().shape(), shape) << name;
    }

    // The check boxes, the split characters and the progress bar leave
    // the pointer as it was, even though their moves reach the frame behind.
    for (const char* name : {"Check1", "Check2", "Check3", "Text1", "ProgressBar1"}) {
        moveOver(control("PushButton1"));
        moveOver(control(name));
        EXPECT_EQ(window.cursor().shape(), Qt::PointingHandCursor) << name;
    }
}

TEST_F(PointerFeedback, BusyStateNests) {
    window.enterBusy();
    window.enterBusy();
    window.leaveBusy();
    EXPECT_TRUE(window.isBusy());
    window.leaveBusy();
    EXPECT_FALSE(window.isBusy());
}

} // namespace
} // namespace tabulark::testing
