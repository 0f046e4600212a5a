#include "shell/program.h"

#include "core/titles.h"
#include "extract/provisioning.h"
#include "filelist/addfiles.h"
#include "filelist/dropfiles.h"
#include "filelist/folderscan.h"
#include "filelist/givenpaths.h"
#include "import/availability.h"
#include "import/handover.h"
#include "ocr/scannedpages.h"
#include "platform/events.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/shutdown.h"
#include "shell/appicon.h"
#include "shell/handcursor.h"
#include "spreadsheet/window/workbookwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QThread>
#include <algorithm>

namespace tabulark::shell {

namespace {

// Closing the window runs shutDown; closing is never refused.
class CloseWatcher final : public QObject {
public:
    CloseWatcher(QObject* parent, std::function<void()> onClose)
        : QObject(parent), m_onClose(std::move(onClose)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close)
            m_onClose();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClose;
};

} // namespace

Program::Program(platform::Prompts& prompts, platform::SettingsStore& settings, QString programFolder)
    : m_prompts(prompts), m_settings(settings), m_programFolder(std::move(programFolder)),
      m_window(prompts, settings),
      m_preview({m_window.fileList(), m_window.previewPane(), m_window.progressBar(), m_window.busyState(),
                 prompts, m_window.importOptions(), [this] { return workFolder(); },
                 [this](const extract::Conversion& conversion, const extract::OutputLocation& location,
                        core::ProgressBar& bar) { readScannedPagesForPreview(conversion, location, bar); }},
                m_exclusive),
      m_importRun(*this, m_exclusive), m_samples(settings, m_programFolder),
      m_queryAddressWidth(extract::systemAddressWidth) {
    connectHandlers();
    m_window.installEventFilter(new CloseWatcher(this, [this] { shutDown(); }));
}

void Program::runHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const platform::Abandoned&) {
        // The program is closing; the rest of the handler is left undone.
    }
}

void Program::openGiven(const QStringList& paths) {
    if (!paths.isEmpty())
        runHandler([&] { filelist::addGivenPaths(m_window.fileList(), m_prompts, paths); });
}

void Program::connectHandlers() {
    connect(&m_window, &MainWindow::addFilesClicked, this,
            [this] { runHandler([this] { filelist::addPdfFiles(m_window.fileList(), m_prompts); }); });
    connect(&m_window, &MainWindow::startImportClicked, this,
            [this] { runHandler([this] { importAndShowResult(); }); });
    connect(&m_window, &MainWindow::addFolderClicked, this, [this] {
        runHandler([this] {
            filelist::addFolderFiles(m_window.fileList(), m_window.busyState(), m_prompts, m_settings);
        });
    });
    connect(&m_window, &MainWindow::loadSamplesClicked, this, [this] {
        runHandler([this] { filelist::loadSampleFiles(m_samples, m_window.fileList(), m_prompts); });
    });
    connect(&m_window, &MainWindow::fileListClicked, this,
            [this] { runHandler([this] { m_preview.showSelected(); }); });
    // The preview shows no file that has left the list.
    connect(&m_window, &MainWindow::fileListRowsLeft, this, [this] { m_preview.clearIfFileLeft(); });
    connect(&m_window, &MainWindow::filesDropped, this, [this](const QMimeData* data) {
        runHandler([&] { filelist::addDroppedFiles(m_window.fileList(), m_prompts, *data); });
    });
}

void Program::letEventsRun() {
    platform::letEventsRun();
}

void Program::deliverWorkbook(spreadsheet::Application& instance) {
    import::showWorkbook(instance);
    m_delivered = instance.weak_from_this();
}

void Program::importAndShowResult() {
    m_delivered.reset();
    m_importRun.start();
    // The closing message belongs to this window and brought it to the front;
    // the result the user asked for comes back on top once it is answered.
    if (const spreadsheet::ApplicationPtr result = m_delivered.lock())
        for (spreadsheet::WorkbookWindow* window : spreadsheet::WorkbookWindow::windowsOf(*result)) {
            window->raise();
            window->activateWindow();
        }
    m_delivered.reset();
}

void Program::applySkin(const QString& skinFile) {
    // Backgrounds take the button-face colour first, as the skin expects.
    const QColor face = QApplication::palette().color(QPalette::Button);
    auto paint = [&](QWidget* widget) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, face);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    };
    paint(&m_window);
    for (QWidget* widget : m_window.findChildren<QWidget*>())
        if (qobject_cast<QRadioButton*>(widget) || qobject_cast<QCheckBox*>(widget) ||
            qobject_cast<QGroupBox*>(widget) || qobject_cast<QLabel*>(widget))
            paint(widget);
    QFile file(skinFile);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Failure(
            QStringLiteral("Cannot read the skin file \"%1\": %2").arg(skinFile, file.errorString()));
    m_window.setStyleSheet(QString::fromUtf8(file.readAll()));
}

bool Program::startUp() {
    core::Procedure load(m_prompts, core::location::startUp);
    const QString skinFile = m_programFolder + QStringLiteral("/x/o.cjs");
    load.step(100, [&] {
        if (platform::fileExists(skinFile))
            applySkin(skinFile);
    });
    const QString pointerFile = m_programFolder + QStringLiteral("/HAND-M.CUR");
    if (load.test(102, [&] { return platform::fileExists(pointerFile); })) {
        load.step(104, [&] { m_window.setHandCursor(loadCursorFile(pointerFile)); });
    }
    if (load.test(108, [&] { return m_settings.read(filelist::kSnapshotKey, QString()).isEmpty(); }))
        load.step(108, [&] { m_samples.record(); });
    load.step(130, [&] {
        m_window.setWindowTitle(core::kProductTitle);
        m_window.setWindowIcon(applicationIcon());
        // The application's title is its name. Set as a display name instead,
        // the platform would append it to every window's caption.
        QApplication::setApplicationName(core::kShortTitle);
    });
    // The window builds its two column headers with their widths itself.
    m_window.restoreOptions(load);
    if (!import::spreadsheetAvailable(m_prompts))
        return false;

    QString width;
    load.step(160, [&] { width = m_queryAddressWidth(); });
    QString build;
    auto place = [&] {
        const QString path = extract::converterPath(workFolder());
        if (!platform::fileExists(path))
            extract::placeConverter(build, path);
    };
    // Without a build there is nothing to place: its report is the only one.
    if (load.test(162, [&] { return width == QLatin1String("64"); })) {
        if (load.step(164, [&] { build = extract::converterBuild(m_programFolder, QStringLiteral("64")); }))
            load.step(166, place);
    } else {
        if (load.step(168, [&] { build = extract::converterBuild(m_programFolder, QStringLiteral("32")); }))
            load.step(170, place);
    }
    return true;
}

// The readers load for each preview that needs them and go with it: a click
// on a scanned file is rare, and they hold a language's data.
void Program::readScannedPagesForPreview(const extract::Conversion& conversion,
                                         const extract::OutputLocation& location, core::ProgressBar& bar) {
    ocr::ScannedPages pages(std::min(conversionsAtOnce(), import::kPreviewScannedPages),
                            m_window.importOptions().ocrLanguages());
    pages.read(0,
               {conversion.sourcePath, conversion.password, location.outputFile, location.pageNumbers,
                location.wordBoxes, import::kPreviewScannedPages},
               bar);
}

// The "Conversions" setting says how many files convert at once; by default
// as many as the machine has cores, 1 converting one file at a time.
int Program::conversionsAtOnce() const {
    const int cores = std::max(1, QThread::idealThreadCount());
    bool number = false;
    const int stored = m_settings.read(QStringLiteral("Conversions"), QString::number(cores)).toInt(&number);
    return number && stored > 0 ? stored : cores;
}

void Program::shutDown() const {
    try {
        platform::forceDelete(extract::converterPath(workFolder()));
    } catch (const platform::Failure&) {
        // Without a usable temporary folder there is no converter copy to delete.
    }
    // The event loop ends with the last window; result workbooks the user
    // still has open keep the program until they are closed.
    platform::beginShutdown();
}

} // namespace tabulark::shell
