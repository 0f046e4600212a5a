#include "shell/mainwindow.h"

#include "core/titles.h"
#include "filelist/listoperations.h"
#include "shell/captionprogressbar.h"
#include "shell/listviews.h"
#include "shell/ocrlanguagechoice.h"
#include "shell/picturebutton.h"
#include "shell/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

namespace tabulark::shell {

namespace {

// The password switch can be restored to its dimmed third state, but a click
// only ever checks or clears it.
class TwoStateOnClickCheckBox final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        setTristate(false);
    }
};

QFont boldArial(qreal pointSize) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setBold(true);
    return font;
}

template <typename W> W* place(W* widget, const QString& name, const QRect& geometry) {
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

const QString kFileListTip = QStringLiteral(
    "Drag and drop files here. Double-click item to remove it. Move | line to right and out of "
    "window to reveal full names.");

const QString kHelpDoes = QStringLiteral(
    "This program will:\r\r*extract text from a PDF.\r\rThis program will not:\r\r*extract an image "
    "representing text from a PDF (text within an image within a PDF).");
// Added to the first message while the OCR box is ticked.
const QString kHelpReadsScans =
    QStringLiteral("\r\rWith \"Read scanned pages with OCR (slower)\" ticked, this program will also:\r\r"
                   "*read images of text in a PDF (scanned pages) by OCR.");
const QString kHelpDoesNot =
    QStringLiteral("This program will not:\r\r*handle password protected PDF files.");

// The height of one row of options.
constexpr int kOptionRow = 350;

} // namespace

MainWindow::MainWindow(platform::Prompts& prompts, platform::SettingsStore& settings, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_prompts(prompts) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(core::kProductTitle);
    setFixedSize(1064, 531); // the designed 412 and the four rows of the "More Options" band
    setFont(boldArial(9));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    buildControls();
    arrangeTabOrder();
    m_optionSettings = std::make_unique<OptionSettings>(
        settings, OptionControls{.doNotFormat = m_doNotFormat,
                                 .splitBySpace = m_splitBySpace,
                                 .splitByComma = m_splitByComma,
                                 .splitByCharacters = m_splitByCharacters,
                                 .oneSheet = m_oneSheet,
                                 .sheetPerFile = m_sheetPerFile,
                                 .splitByTab = m_splitByTab,
                                 .promptForPassword = m_promptForPassword,
                                 .splitCharacters = m_splitCharacters,
                                 .sourceColumns = m_sourceColumns,
                                 .askPasswordOnlyWhenNeeded = m_askOnNeed,
                                 .importOnlyPages = m_importOnlyPages,
                                 .pageRange = m_pageRange,
                                 .readScannedPages = m_readScannedPages,
                                 .ocrLanguages = m_ocrLanguages,
                                 .splitAsLaidOut = m_splitAsLaidOut,
                                 .dateOrder = m_dateOrder,
                                 .decimalComma = m_decimalComma,
                                 .keepCellsAsText = m_keepCellsAsText,
                                 .leaveOutPageFurniture = m_leaveOutPageFurniture,
                                 .tablesOnly = m_tablesOnly});
    connectHandlers();
    watchHover();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls() {
    const QFont captionFont = boldArial(11.25);
    auto pushButton = [&](int number, const QString& caption, const QRect& geometry) {
        auto* button =
            place(new QPushButton(caption, this), QStringLiteral("PushButton%1").arg(number), geometry);
        button->setFont(captionFont);
        return button;
    };
    auto pictureButton = [&](int number, QStyle::StandardPixmap picture, const QString& caption,
                             const QRect& geometry) {
        auto* button = place(new PictureButton(style()->standardIcon(picture), caption, this),
                             QStringLiteral("PushButton%1").arg(number), geometry);
        button->setFont(captionFont);
        return button;
    };
    auto frame = [&](int number, const QString& caption, const QRect& geometry) {
        return place(new QGroupBox(caption, this), QStringLiteral("Frame%1").arg(number), geometry);
    };
    auto option = [&](int number, QGroupBox* in, const QString& caption, const QRect& geometry) {
        return place(new QRadioButton(caption, in), QStringLiteral("Option%1").arg(number), geometry);
    };

    m_help = pushButton(6, QStringLiteral("Help"), twipsRect(120, 120, 7800, 405));
    m_fileList = place(new FileListView(this), QStringLiteral("ListView1"), twipsRect(120, 630, 6840, 2535));
    setUpReportView(*m_fileList, QStringLiteral("PDF File(s)"), 6500);
    m_fileList->setToolTip(kFileListTip);
    m_moveUp =
        pictureButton(3, QStyle::SP_ArrowUp, QStringLiteral("Move Up"), twipsRect(7065, 630, 855, 1200));
    m_moveDown =
        pictureButton(5, QStyle::SP_ArrowDown, QStringLiteral("Move Down"), twipsRect(7065, 1950, 855, 1200));
    m_addFiles = pushButton(1, QStringLiteral("Add PDF File(s)"), twipsRect(120, 3250, 3840, 405));
    m_addFolder =
        pushButton(4, QStringLiteral("Add All PDF File(s) In Folder"), twipsRect(4080, 3250, 3840, 405));
    m_clearList = pushButton(7, QStringLiteral("Clear List"), twipsRect(120, 3760, 3840, 405));
    m_loadSamples =
        pushButton(8, QStringLiteral("Load Sample/Example Files"), twipsRect(4080, 3760, 3840, 405));

    m_passwordOption = frame(3, QStringLiteral("Option"), twipsRect(120, 4230, 7800, 735));
    m_promptForPassword = place(
        new TwoStateOnClickCheckBox(
            QStringLiteral("Prompt for password because PDF files are password protected"), m_passwordOption),
        QStringLiteral("Check1"), twipsRect(240, 300, 6015, 255));

    m_importOptions = frame(2, QStringLiteral("Import Options"), twipsRect(120, 5025, 7800, 1050));
    m_oneSheet = option(5, m_importOptions, QStringLiteral("Import all PDF files to one sheet"),
                        twipsRect(240, 300, 5655, 255));
    m_sheetPerFile = option(6, m_importOptions, QStringLiteral("Import each PDF file to a separate sheet"),
                            twipsRect(240, 650, 5775, 255));

    // One row taller than designed for the layout split below the five; the
    // preview gives up that row.
    m_formatOptions =
        frame(1, QStringLiteral("Format Options"), twipsRect(8040, 30, 7800, 2100 + kOptionRow));
    m_doNotFormat =
        option(1, m_formatOptions, QStringLiteral("Do not format"), twipsRect(240, 300, 5655, 255));
    m_splitBySpace = option(2, m_formatOptions, QStringLiteral("Split data into new Excel column by space"),
                            twipsRect(240, 650, 5415, 255));
    m_splitByComma = option(3, m_formatOptions, QStringLiteral("Split data into new Excel column by comma"),
                            twipsRect(240, 1000, 5415, 255));
    m_splitByTab = option(7, m_formatOptions, QStringLiteral("Split data into new Excel column by tab"),
                          twipsRect(240, 1350, 3795, 255));
    m_splitByCharacters =
        option(4, m_formatOptions, QStringLiteral("Split data into new Excel column by these character(s):"),
               twipsRect(240, 1700, 4995, 255));
    m_splitCharacters = place(new QLineEdit(QStringLiteral("Text1"), m_formatOptions),
                              QStringLiteral("Text1"), twipsRect(5400, 1650, 1935, 330));
    m_splitAsLaidOut =
        option(8, m_formatOptions, QStringLiteral("Split data into columns as laid out on the page"),
               twipsRect(240, 1700 + kOptionRow, 5415, 255));

    m_preview = place(new PreviewView(this), QStringLiteral("ListView2"),
                      twipsRect(8040, 2220 + kOptionRow, 7800, 2835 - kOptionRow));
    setUpReportView(*m_preview,
                    QStringLiteral("Click on file above - This is how your file appears to this software"),
                    7000);
    m_startImport = pushButton(2, QStringLiteral("Start Importing"), twipsRect(8040, 5150, 7800, 405));
    m_progressBar =
        place(new CaptionProgressBar(this), QStringLiteral("ProgressBar1"), twipsRect(8040, 5670, 7800, 405));
    m_progressBar->setFont(captionFont);

    // Options beyond the designed window, in a band of their own below it.
    m_moreOptions = frame(4, QStringLiteral("More Options"), twipsRect(120, 6135, 15720, 1435 + kOptionRow));
    m_sourceColumns =
        place(new QCheckBox(QStringLiteral("Add columns with each line's file name and page number"),
                            m_moreOptions),
              QStringLiteral("Check2"), twipsRect(240, 300, 6015, 255));
    m_askOnNeed =
        place(new QCheckBox(
                  QStringLiteral("Ask only for files that need a password, and try earlier answers first"),
                  m_moreOptions),
              QStringLiteral("Check3"), twipsRect(6480, 300, 6165, 255));
    m_importOnlyPages = place(new QCheckBox(QStringLiteral("Import only pages"), m_moreOptions),
                              QStringLiteral("Check4"), twipsRect(240, 650, 1860, 255));
    m_pageRange =
        place(new QLineEdit(m_moreOptions), QStringLiteral("Text2"), twipsRect(2160, 610, 2400, 330));
    m_pageRange->setPlaceholderText(QStringLiteral("1-3, 5, last"));
    m_readScannedPages =
        place(new QCheckBox(QStringLiteral("Read scanned pages with OCR (slower)"), m_moreOptions),
              QStringLiteral("Check5"), twipsRect(6480, 650, 3975, 255));
    m_ocrLanguages = place(new OcrLanguageChoice(m_moreOptions), QStringLiteral("Combo1"),
                           twipsRect(10560, 610, 1935, 330));
    place(new QLabel(QStringLiteral("Dates in numbers read as"), m_moreOptions), QStringLiteral("Label1"),
          twipsRect(240, 1000, 2400, 255));
    m_dateOrder =
        place(new QComboBox(m_moreOptions), QStringLiteral("Combo2"), twipsRect(2700, 960, 2400, 330));
    m_dateOrder->addItems({QStringLiteral("day-month-year"), QStringLiteral("month-day-year"),
                           QStringLiteral("year-month-day")});
    m_decimalComma =
        place(new QCheckBox(QStringLiteral("Numbers have a decimal comma (1.234,56)"), m_moreOptions),
              QStringLiteral("Check6"), twipsRect(6480, 1000, 3975, 255));
    m_keepCellsAsText = place(new QCheckBox(QStringLiteral("Keep every cell as printed text"), m_moreOptions),
                              QStringLiteral("Check7"), twipsRect(10560, 1000, 3600, 255));
    m_leaveOutPageFurniture = place(
        new QCheckBox(QStringLiteral("Leave out page headers, footers and page numbers"), m_moreOptions),
        QStringLiteral("Check8"), twipsRect(240, 1350, 6015, 255));
    m_tablesOnly =
        place(new QCheckBox(QStringLiteral("Import only tables (with columns as laid out on the page)"),
                            m_moreOptions),
              QStringLiteral("Check9"), twipsRect(6480, 1350, 6165, 255));
    // Only the layout split finds tables.
    m_tablesOnly->setEnabled(false);
    connect(m_splitAsLaidOut, &QRadioButton::toggled, m_tablesOnly, &QWidget::setEnabled);

    // The selections the window is designed with, before any restore.
    m_doNotFormat->setChecked(true);
    m_oneSheet->setChecked(true);
}

void MainWindow::arrangeTabOrder() {
    // Focus moves in the order of the controls' tab indexes; frames and the
    // progress bar take no focus.
    const QList<QWidget*> order = {m_fileList,
                                   m_splitCharacters,
                                   m_splitAsLaidOut,
                                   m_splitByCharacters,
                                   m_splitByComma,
                                   m_splitBySpace,
                                   m_doNotFormat,
                                   m_oneSheet,
                                   m_sheetPerFile,
                                   m_splitByTab,
                                   m_moveUp,
                                   m_moveDown,
                                   m_help,
                                   m_preview,
                                   m_addFiles,
                                   m_addFolder,
                                   m_startImport,
                                   m_clearList,
                                   m_loadSamples,
                                   m_promptForPassword,
                                   m_sourceColumns,
                                   m_askOnNeed,
                                   m_importOnlyPages,
                                   m_pageRange,
                                   m_readScannedPages,
                                   m_ocrLanguages,
                                   m_dateOrder,
                                   m_decimalComma,
                                   m_keepCellsAsText,
                                   m_leaveOutPageFurniture,
                                   m_tablesOnly};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void MainWindow::connectHandlers() {
    connect(m_addFiles, &QPushButton::clicked, this, &MainWindow::addFilesClicked);
    connect(m_startImport, &QPushButton::clicked, this, &MainWindow::startImportClicked);
    connect(m_moveUp, &QPushButton::clicked, this, &MainWindow::moveUp);
    connect(m_addFolder, &QPushButton::clicked, this, &MainWindow::addFolderClicked);
    connect(m_moveDown, &QPushButton::clicked, this, &MainWindow::moveDown);
    connect(m_help, &QPushButton::clicked, this, &MainWindow::showHelp);
    connect(m_clearList, &QPushButton::clicked, this, &MainWindow::clearFileList);
    connect(m_loadSamples, &QPushButton::clicked, this, &MainWindow::loadSamplesClicked);
    connect(m_fileList, &FileListView::keyDown, this, &MainWindow::fileListKeyPressed);
    connect(m_fileList, &FileListView::doubleClickedAnywhere, this, &MainWindow::fileListDoubleClicked);
    connect(m_fileList, &FileListView::clickedAnywhere, this, &MainWindow::fileListClicked);
    connect(m_fileList, &FileListView::dropped, this, &MainWindow::filesDropped);
    connect(m_fileList, &FileListView::rowsLeft, this, &MainWindow::fileListRowsLeft);
}

void MainWindow::watchHover() {
    setMouseTracking(true);
    installEventFilter(this);
    QList<QWidget*> watched = {m_fileList->viewport(), m_fileList->header(), m_preview->viewport(),
                               m_preview->header()};
    watched << m_addFiles << m_startImport << m_moveUp << m_addFolder << m_moveDown << m_help << m_clearList
            << m_loadSamples << m_doNotFormat << m_splitBySpace << m_splitByComma << m_splitByCharacters
            << m_oneSheet << m_sheetPerFile << m_splitByTab << m_splitAsLaidOut << m_formatOptions
            << m_importOptions << m_passwordOption << m_moreOptions;
    for (QWidget* widget : watched) {
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseMove)
        return false;
    if (qobject_cast<QPushButton*>(watched)) {
        showPointer(m_handCursor);
        return false;
    }
    // A move over a control without a pointer rule of its own (the password
    // switch, the split characters, the progress bar) reaches the frame or
    // the window behind it; that is not a move over the background.
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->childAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
        showPointer(QCursor(Qt::ArrowCursor));
    return false;
}

void MainWindow::showPointer(const QCursor& cursor) {
    if (!isBusy())
        setCursor(cursor);
}

filelist::FileList& MainWindow::fileList() {
    return *m_fileList;
}

tabulark::import::PreviewPane& MainWindow::previewPane() {
    return *m_preview;
}

core::ProgressBar& MainWindow::progressBar() {
    return *m_progressBar;
}

void MainWindow::restoreOptions(core::Procedure& formLoad) {
    m_optionSettings->restore(formLoad);
}

void MainWindow::showCentred() {
    if (const QScreen* shownOn = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(shownOn->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
}

void MainWindow::enterBusy() {
    if (m_busyDepth++ == 0)
        setCursor(Qt::WaitCursor);
}

void MainWindow::leaveBusy() {
    if (m_busyDepth > 0 && --m_busyDepth == 0)
        setCursor(Qt::ArrowCursor);
}

bool MainWindow::isBusy() const {
    return cursor().shape() == Qt::WaitCursor;
}

bool MainWindow::oneSheet() const {
    return m_oneSheet->isChecked();
}

bool MainWindow::promptForPassword() const {
    return m_promptForPassword->checkState() == Qt::Checked;
}

bool MainWindow::doNotFormat() const {
    return m_doNotFormat->isChecked();
}

bool MainWindow::splitBySpace() const {
    return m_splitBySpace->isChecked();
}

bool MainWindow::splitByComma() const {
    return m_splitByComma->isChecked();
}

bool MainWindow::splitByCharacters() const {
    return m_splitByCharacters->isChecked();
}

bool MainWindow::splitByTab() const {
    return m_splitByTab->isChecked();
}

QString MainWindow::splitCharacters() const {
    return m_splitCharacters->text();
}

bool MainWindow::sourceColumns() const {
    return m_sourceColumns->isChecked();
}

bool MainWindow::askPasswordOnlyWhenNeeded() const {
    return m_askOnNeed->isChecked();
}

std::optional<QString> MainWindow::pageRange() const {
    if (!m_importOnlyPages->isChecked())
        return std::nullopt;
    return m_pageRange->text();
}

bool MainWindow::readScannedPages() const {
    return m_readScannedPages->isChecked();
}

QString MainWindow::ocrLanguages() const {
    return m_ocrLanguages->currentText();
}

bool MainWindow::splitAsLaidOut() const {
    return m_splitAsLaidOut->isChecked();
}

bool MainWindow::leaveOutPageFurniture() const {
    return m_leaveOutPageFurniture->isChecked();
}

bool MainWindow::tablesOnly() const {
    return m_tablesOnly->isChecked() && splitAsLaidOut();
}

std::optional<platform::RegionalFormats> MainWindow::valueFormats() const {
    if (m_keepCellsAsText->isChecked())
        return std::nullopt;
    return platform::RegionalFormats{static_cast<platform::DateOrder>(m_dateOrder->currentIndex()),
                                     m_decimalComma->isChecked()};
}

void MainWindow::moveUp() {
    filelist::moveCurrentRowUp(*m_fileList, *this, m_prompts);
}

void MainWindow::moveDown() {
    filelist::moveCurrentRowDown(*m_fileList, *this, m_prompts);
}

void MainWindow::showHelp() {
    core::Procedure procedure(m_prompts, core::location::help);
    procedure.step(100, [&] {
        m_prompts.message(core::kShortTitle, kHelpDoes + (readScannedPages() ? kHelpReadsScans : QString()),
                          platform::Buttons::Ok, platform::Icon::None);
    });
    procedure.step(102, [&] {
        m_prompts.message(core::kShortTitle, kHelpDoesNot, platform::Buttons::Ok, platform::Icon::None);
    });
}

void MainWindow::clearFileList() {
    filelist::clearList(*m_fileList, *this, m_prompts);
}

void MainWindow::fileListKeyPressed(int key) {
    if (key == Qt::Key_Delete)
        filelist::removeCurrentRow(*m_fileList, *this);
}

void MainWindow::fileListDoubleClicked() {
    filelist::removeCurrentRow(*m_fileList, *this);
}

} // namespace tabulark::shell
