#include "shell/mainwindow.h"

#include "filelist/listoperations.h"
#include "shell/captionprogressbar.h"
#include "shell/listviews.h"
#include "shell/picturebutton.h"
#include "core/titles.h"
#include "shell/twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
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
const QString kHelpDoesNot =
    QStringLiteral("This program will not:\r\r*handle password protected PDF files.");

} // namespace

MainWindow::MainWindow(platform::Prompts& prompts, platform::SettingsStore& settings, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_prompts(prompts) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(core::kProductTitle);
    setFixedSize(1064, 412);
    setFont(boldArial(9));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    buildControls();
    arrangeTabOrder();
    m_optionSettings = std::make_unique<OptionSettings>(
        settings, OptionControls{m_options[0], m_options[1], m_options[2], m_options[3], m_options[4],
                                 m_options[5], m_options[6], m_check1, m_text1});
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
        m_pushButtons[number - 1] = button;
    };
    auto pictureButton = [&](int number, QStyle::StandardPixmap picture, const QString& caption,
                             const QRect& geometry) {
        auto* button = place(new PictureButton(style()->standardIcon(picture), caption, this),
                             QStringLiteral("PushButton%1").arg(number), geometry);
        button->setFont(captionFont);
        m_pushButtons[number - 1] = button;
    };
    auto frame = [&](int number, const QString& caption, const QRect& geometry) {
        return m_frames[number - 1] =
                   place(new QGroupBox(caption, this), QStringLiteral("Frame%1").arg(number), geometry);
    };
    auto option = [&](int number, QGroupBox* in, const QString& caption, const QRect& geometry) {
        m_options[number - 1] =
            place(new QRadioButton(caption, in), QStringLiteral("Option%1").arg(number), geometry);
    };

    pushButton(6, QStringLiteral("Help"), twipsRect(120, 120, 7800, 405));
    m_listView1 = place(new FileListView(this), QStringLiteral("ListView1"), twipsRect(120, 630, 6840, 2535));
    setUpReportView(*m_listView1, QStringLiteral("PDF File(s)"), 6500);
    m_listView1->setToolTip(kFileListTip);
    pictureButton(3, QStyle::SP_ArrowUp, QStringLiteral("Move Up"), twipsRect(7065, 630, 855, 1200));
    pictureButton(5, QStyle::SP_ArrowDown, QStringLiteral("Move Down"), twipsRect(7065, 1950, 855, 1200));
    pushButton(1, QStringLiteral("Add PDF File(s)"), twipsRect(120, 3250, 3840, 405));
    pushButton(4, QStringLiteral("Add All PDF File(s) In Folder"), twipsRect(4080, 3250, 3840, 405));
    pushButton(7, QStringLiteral("Clear List"), twipsRect(120, 3760, 3840, 405));
    pushButton(8, QStringLiteral("Load Sample/Example Files"), twipsRect(4080, 3760, 3840, 405));

    QGroupBox* frame3 = frame(3, QStringLiteral("Option"), twipsRect(120, 4230, 7800, 735));
    m_check1 =
        place(new TwoStateOnClickCheckBox(
                  QStringLiteral("Prompt for password because PDF files are password protected"), frame3),
              QStringLiteral("Check1"), twipsRect(240, 300, 6015, 255));

    QGroupBox* frame2 = frame(2, QStringLiteral("Import Options"), twipsRect(120, 5025, 7800, 1050));
    option(5, frame2, QStringLiteral("Import all PDF files to one sheet"), twipsRect(240, 300, 5655, 255));
    option(6, frame2, QStringLiteral("Import each PDF file to a separate sheet"),
           twipsRect(240, 650, 5775, 255));

    QGroupBox* frame1 = frame(1, QStringLiteral("Format Options"), twipsRect(8040, 30, 7800, 2100));
    option(1, frame1, QStringLiteral("Do not format"), twipsRect(240, 300, 5655, 255));
    option(2, frame1, QStringLiteral("Split data into new Excel column by space"),
           twipsRect(240, 650, 5415, 255));
    option(3, frame1, QStringLiteral("Split data into new Excel column by comma"),
           twipsRect(240, 1000, 5415, 255));
    option(7, frame1, QStringLiteral("Split data into new Excel column by tab"),
           twipsRect(240, 1350, 3795, 255));
    option(4, frame1, QStringLiteral("Split data into new Excel column by these character(s):"),
           twipsRect(240, 1700, 4995, 255));
    m_text1 = place(new QLineEdit(QStringLiteral("Text1"), frame1), QStringLiteral("Text1"),
                    twipsRect(5400, 1650, 1935, 330));

    m_listView2 =
        place(new PreviewView(this), QStringLiteral("ListView2"), twipsRect(8040, 2220, 7800, 2835));
    setUpReportView(*m_listView2,
                    QStringLiteral("Click on file above - This is how your file appears to this software"),
                    7000);
    pushButton(2, QStringLiteral("Start Importing"), twipsRect(8040, 5150, 7800, 405));
    m_progressBar1 =
        place(new CaptionProgressBar(this), QStringLiteral("ProgressBar1"), twipsRect(8040, 5670, 7800, 405));
    m_progressBar1->setFont(captionFont);

    // The selections the window is designed with, before any restore.
    m_options[0]->setChecked(true);
    m_options[4]->setChecked(true);
}

void MainWindow::arrangeTabOrder() {
    // Focus moves in the order of the controls' tab indexes; frames and the
    // progress bar take no focus.
    const QList<QWidget*> order = {m_listView1,      m_text1,          m_options[3],     m_options[2],
                                   m_options[1],     m_options[0],     m_options[4],     m_options[5],
                                   m_options[6],     m_pushButtons[2], m_pushButtons[4], m_pushButtons[5],
                                   m_listView2,      m_pushButtons[0], m_pushButtons[3], m_pushButtons[1],
                                   m_pushButtons[6], m_pushButtons[7], m_check1};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void MainWindow::connectHandlers() {
    connect(m_pushButtons[0], &QPushButton::clicked, this, &MainWindow::pushButton1Clicked);
    connect(m_pushButtons[1], &QPushButton::clicked, this, &MainWindow::pushButton2Clicked);
    connect(m_pushButtons[2], &QPushButton::clicked, this, &MainWindow::PushButton3_Click);
    connect(m_pushButtons[3], &QPushButton::clicked, this, &MainWindow::pushButton4Clicked);
    connect(m_pushButtons[4], &QPushButton::clicked, this, &MainWindow::PushButton5_Click);
    connect(m_pushButtons[5], &QPushButton::clicked, this, &MainWindow::PushButton6_Click);
    connect(m_pushButtons[6], &QPushButton::clicked, this, &MainWindow::PushButton7_Click);
    connect(m_pushButtons[7], &QPushButton::clicked, this, &MainWindow::pushButton8Clicked);
    connect(m_listView1, &FileListView::keyDown, this, &MainWindow::ListView1_KeyDown);
    connect(m_listView1, &FileListView::doubleClickedAnywhere, this, &MainWindow::ListView1_DblClick);
    connect(m_listView1, &FileListView::clickedAnywhere, this, &MainWindow::listView1Clicked);
    connect(m_listView1, &FileListView::dropped, this, &MainWindow::filesDropped);
}

void MainWindow::watchHover() {
    setMouseTracking(true);
    installEventFilter(this);
    QList<QWidget*> watched = {m_listView1->viewport(), m_listView1->header(), m_listView2->viewport(),
                               m_listView2->header()};
    watched << m_pushButtons[0] << m_pushButtons[1] << m_pushButtons[2] << m_pushButtons[3]
            << m_pushButtons[4] << m_pushButtons[5] << m_pushButtons[6] << m_pushButtons[7];
    for (QRadioButton* option : m_options)
        watched << option;
    for (QGroupBox* frame : m_frames)
        watched << frame;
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
    return *m_listView1;
}

extract::PreviewPane& MainWindow::previewPane() {
    return *m_listView2;
}

core::ProgressBar& MainWindow::progressBar() {
    return *m_progressBar1;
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
    return m_options[4]->isChecked();
}

bool MainWindow::promptForPassword() const {
    return m_check1->checkState() == Qt::Checked;
}

bool MainWindow::doNotFormat() const {
    return m_options[0]->isChecked();
}

bool MainWindow::splitBySpace() const {
    return m_options[1]->isChecked();
}

bool MainWindow::splitByComma() const {
    return m_options[2]->isChecked();
}

bool MainWindow::splitByCharacters() const {
    return m_options[3]->isChecked();
}

bool MainWindow::splitByTab() const {
    return m_options[6]->isChecked();
}

QString MainWindow::splitCharacters() const {
    return m_text1->text();
}

void MainWindow::PushButton3_Click() {
    filelist::moveCurrentRowUp(*m_listView1, *this, m_prompts);
}

void MainWindow::PushButton5_Click() {
    filelist::moveCurrentRowDown(*m_listView1, *this, m_prompts);
}

void MainWindow::PushButton6_Click() {
    core::Procedure procedure(m_prompts, core::location::PushButton6_Click);
    procedure.step(
        100, [&] { m_prompts.message(core::kShortTitle, kHelpDoes, platform::Buttons::Ok, platform::Icon::None); });
    procedure.step(102, [&] {
        m_prompts.message(core::kShortTitle, kHelpDoesNot, platform::Buttons::Ok, platform::Icon::None);
    });
}

void MainWindow::PushButton7_Click() {
    filelist::clearList(*m_listView1, *this, m_prompts);
}

void MainWindow::ListView1_KeyDown(int key) {
    if (key == Qt::Key_Delete)
        filelist::removeCurrentRow(*m_listView1, *this);
}

void MainWindow::ListView1_DblClick() {
    filelist::removeCurrentRow(*m_listView1, *this);
}

} // namespace tabulark::shell
