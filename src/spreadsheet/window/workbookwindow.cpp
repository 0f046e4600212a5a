#include "spreadsheet/window/workbookwindow.h"

#include "platform/failure.h"
#include "platform/tempfolder.h"
#include "spreadsheet/window/gridlayout.h"
#include "spreadsheet/workbookfile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProgressDialog>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <limits>
#include <utility>

namespace tabulark::spreadsheet {

using platform::Answer;
using platform::Buttons;
using platform::Failure;
using platform::Icon;

namespace {

// How much of the screen's free area a new workbook window takes: room for
// many rows and columns, as a spreadsheet program's window has, with the
// window that asked for it still in sight. Each further one steps down and to
// the right of the one before.
constexpr double kMostOfTheScreen = 0.8;
constexpr int kCascadeStep = 32;

const QString kXlsxMimeType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

// Puts a new window whole on its screen: most of the free area, centred, and
// the `earlier`-th one stepped down and right of the centre as far as that
// still keeps it whole on the screen.
void placeOnScreen(QWidget& window, int earlier) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QSize most(int(free.width() * kMostOfTheScreen), int(free.height() * kMostOfTheScreen));
    const QSize size = most.expandedTo(window.minimumSizeHint()).boundedTo(free.size());
    window.resize(size);
    QRect placed(QPoint(), size);
    placed.moveCenter(free.center());
    const int room = std::min(free.right() - placed.right(), free.bottom() - placed.bottom());
    const int steps = room >= kCascadeStep ? earlier % (room / kCascadeStep + 1) : 0;
    window.move(placed.topLeft() + QPoint(steps, steps) * kCascadeStep);
}

// The workbook windows already shown.
int shownWorkbookWindows() {
    int shown = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<WorkbookWindow*>(window) && window->isVisible())
            ++shown;
    return shown;
}

} // namespace

void WorkbookWindow::registerWithEngine(std::function<QString()> scratchFolder) {
    Application::setWindowFactory([scratchFolder = std::move(scratchFolder)](
                                      ApplicationPtr app, std::shared_ptr<WorkbookData> book) -> QObject* {
        const int earlier = shownWorkbookWindows();
        auto* window = new WorkbookWindow(std::move(app), std::move(book));
        window->m_scratchFolder = scratchFolder;
        placeOnScreen(*window, earlier);
        window->show();
        // The result comes to the front, not behind the window that asked for it.
        window->raise();
        window->activateWindow();
        return window;
    });
}

std::vector<WorkbookWindow*> WorkbookWindow::windowsOf(const Application& app) {
    std::vector<WorkbookWindow*> windows;
    for (QObject* window : app.windows())
        if (auto* workbookWindow = qobject_cast<WorkbookWindow*>(window))
            windows.push_back(workbookWindow);
    return windows;
}

WorkbookWindow::WorkbookWindow(ApplicationPtr app, std::shared_ptr<WorkbookData> book, QWidget* parent)
    : QMainWindow(parent), m_app(std::move(app)), m_book(std::move(book)), m_ownPrompts(this) {
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 600);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_grid = new QTableView(central);
    m_grid->setModel(&m_model);
    // Fixed section sizes keep a million-row grid as quick as a small one.
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->setItemDelegate(new OverflowDelegate(m_grid));
    m_tabs = new QTabBar(central);
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setExpanding(false);
    layout->addWidget(m_grid);
    layout->addWidget(m_tabs, 0, Qt::AlignLeft);
    setCentralWidget(central);

    // The keys as every desktop knows them, whatever the platform's own bindings.
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), this, &WorkbookWindow::save);
    file->addAction(tr("Save &As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
                    &WorkbookWindow::askAndSave);
    file->addAction(tr("&Open in spreadsheet application"), this,
                    &WorkbookWindow::openInSpreadsheetApplication);
    file->addSeparator();
    file->addAction(tr("&Close"), QKeySequence(Qt::CTRL | Qt::Key_W), this, &QWidget::close);
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), this, &WorkbookWindow::copySelection);
    edit->addAction(tr("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F), this, &WorkbookWindow::find);
    // A spreadsheet's Ctrl+End goes to the last used cell, not the grid's end.
    addAction(tr("First Cell"), QKeySequence(Qt::CTRL | Qt::Key_Home), this, [this] { goTo(0, 0); });
    addAction(tr("Last Cell"), QKeySequence(Qt::CTRL | Qt::Key_End), this, [this] {
        const SheetData& sheet = m_book->activeSheet();
        goTo(std::max<qsizetype>(sheet.rowExtent() - 1, 0), std::max<qsizetype>(sheet.columnExtent() - 1, 0));
    });

    m_chooseSavePath = [this](const QString& suggestedName) -> SaveChoice {
        const QString csvWithMark = tr("CSV UTF-8 with byte-order mark (*.csv)");
        QFileDialog dialog(this, tr("Save As"),
                           lastSaveFolder().isEmpty() ? suggestedName
                                                      : QDir(lastSaveFolder()).filePath(suggestedName),
                           tr("Excel Workbook (*.xlsx);;CSV (comma delimited) (*.csv);;") + csvWithMark);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The dialog adds the suffix itself, so it asks before replacing the file it names.
        dialog.setDefaultSuffix(QStringLiteral("xlsx"));
        connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            dialog.setDefaultSuffix(filter.contains(QLatin1String("*.csv")) ? QStringLiteral("csv")
                                                                            : QStringLiteral("xlsx"));
        });
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return {dialog.selectedFiles().value(0), dialog.selectedNameFilter() == csvWithMark
                                                     ? CsvEncoding::Utf8WithByteOrderMark
                                                     : CsvEncoding::Utf8};
    };

    // The grid is a view: the status line says so, and again whenever the
    // user starts to edit a cell.
    statusBar()->showMessage(readOnlyNote());
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);

    connect(m_tabs, &QTabBar::currentChanged, this, &WorkbookWindow::showSheet);
    connect(m_app.get(), &Application::workbookChanged, this, [this](const WorkbookData* changed) {
        if (changed == m_book.get())
            refresh();
    });
    refresh();
}

QString WorkbookWindow::readOnlyNote() {
    return tr("Read-only view: File > Open in spreadsheet application to edit");
}

bool WorkbookWindow::eventFilter(QObject* watched, QEvent* event) {
    bool editing = false;
    if (event->type() == QEvent::KeyPress && watched == m_grid) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool typing = !key->text().isEmpty() && key->text().front().isPrint() &&
                            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        editing = typing || key->key() == Qt::Key_F2;
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == m_grid->viewport()) {
        editing = true;
    }
    if (editing)
        statusBar()->showMessage(readOnlyNote());
    return QMainWindow::eventFilter(watched, event);
}

void WorkbookWindow::refresh() {
    setWindowTitle(m_book->name);
    {
        const QSignalBlocker blocker(m_tabs);
        while (m_tabs->count() > 0)
            m_tabs->removeTab(0);
        for (const auto& sheet : m_book->sheets)
            m_tabs->addTab(sheet->name);
        m_tabs->setCurrentIndex(static_cast<int>(m_book->active));
    }
    showSheet(static_cast<int>(m_book->active));
}

void WorkbookWindow::showSheet(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_book->sheets.size())
        return;
    m_book->active = static_cast<std::size_t>(index);
    const auto& sheet = m_book->sheets[m_book->active];
    m_model.setSheet(sheet); // also when it is the sheet shown, whose cells may have changed
    m_grid->clearSpans();
    for (const CellRect& merge : sheet->merges())
        m_grid->setSpan(static_cast<int>(merge.top), static_cast<int>(merge.left),
                        static_cast<int>(merge.rows), static_cast<int>(merge.columns));
    fitColumns(*m_grid, *sheet);
    m_grid->setCurrentIndex(
        m_model.index(static_cast<int>(sheet->activeRow), static_cast<int>(sheet->activeColumn)));
}

QString WorkbookWindow::scratchFolder() const {
    return m_scratchFolder ? m_scratchFolder() : platform::temporaryFolder();
}

void WorkbookWindow::tell(const QString& text, Icon icon) {
    m_prompts->message(kApplicationName, text, Buttons::Ok, icon);
}

std::optional<QStringList> WorkbookWindow::writeWithProgress(const QString& path, CsvEncoding csvEncoding) {
    const QString scratch = scratchFolder();
    const qsizetype total = std::max<qsizetype>(rowsToWrite(*m_book, path), 1);
    std::atomic<qsizetype> written{0};
    std::atomic<bool> cancel{false};
    std::optional<QStringList> notes;
    std::optional<QString> failure;

    // Nothing else changes the workbook meanwhile: the dialog keeps every
    // window from input, and the engine changes workbooks only from the code
    // that waits for this save to return.
    QProgressDialog progress(tr("Saving \"%1\"...").arg(QFileInfo(path).fileName()), tr("Cancel"), 0,
                             int(std::min<qsizetype>(total, std::numeric_limits<int>::max())), this);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(500);
    connect(&progress, &QProgressDialog::canceled, &progress, [&cancel] { cancel = true; });

    const std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            notes = writeWorkbookFile(
                *m_book, path, scratch,
                [&](qsizetype rows) {
                    written = rows;
                    return !cancel;
                },
                csvEncoding);
        } catch (const Failure& f) {
            failure = f.description();
        } catch (const SaveCancelled&) {
        }
    }));
    QEventLoop waiting;
    connect(worker.get(), &QThread::finished, &waiting, &QEventLoop::quit);
    QTimer tick;
    connect(&tick, &QTimer::timeout, &progress,
            [&] { progress.setValue(int(std::min<qsizetype>(written, progress.maximum()))); });
    tick.start(100);
    m_saving = true;
    worker->start();
    waiting.exec();
    worker->wait();
    m_saving = false;
    if (failure)
        throw Failure(*failure);
    return notes;
}

bool WorkbookWindow::saveAs(const QString& path, CsvEncoding csvEncoding) {
    return write(path, csvEncoding, false);
}

bool WorkbookWindow::write(const QString& path, CsvEncoding csvEncoding, bool askedForOneSheet) {
    try {
        const std::optional<QStringList> notes = writeWithProgress(path, csvEncoding);
        if (!notes)
            return false; // cancelled: the file is as it was
        markSavedAs(*m_book, path);
        if (!notes->isEmpty())
            tell(notes->join(QStringLiteral("\r\n\r\n")), Icon::Information);
    } catch (const Failure& failure) {
        tell(failure.description(), Icon::Critical);
        return false;
    }
    // A .csv file holds one sheet; closing still offers to save the others.
    if (!m_book->saved && !askedForOneSheet)
        tell(tr("Only the sheet \"%1\" was saved in \"%2\"; a .csv file holds one sheet. Save as "
                ".xlsx to keep the other sheets.")
                 .arg(m_book->activeSheet().name, m_book->name),
             Icon::Information);
    setWindowTitle(m_book->name);
    m_savedPath = path;
    m_savedEncoding = csvEncoding;
    lastSaveFolder() = QFileInfo(path).absolutePath();
    return true;
}

QString& WorkbookWindow::lastSaveFolder() {
    static QString folder; // where Save As opens, for as long as the program runs
    return folder;
}

void WorkbookWindow::save() {
    if (m_savedPath.isEmpty()) {
        askAndSave();
        return;
    }
    // The file last saved to is a .csv, which would now take one sheet of
    // several: the user chooses before anything is written.
    const bool oneOfSeveral = isCsvPath(m_savedPath) && m_book->sheets.size() > 1;
    if (oneOfSeveral) {
        const Answer answer = m_prompts->message(
            kApplicationName,
            tr("\"%1\" is a .csv file, which holds one sheet, and this workbook has %2 sheets.\r\n\r\n"
               "Yes: save only the sheet \"%3\" in it, replacing what the file holds now.\r\n"
               "No: save the whole workbook as an .xlsx file instead.\r\n"
               "Cancel: save nothing.")
                .arg(QFileInfo(m_savedPath).fileName())
                .arg(m_book->sheets.size())
                .arg(m_book->activeSheet().name),
            Buttons::YesNoCancel, Icon::Question);
        if (answer == Answer::No)
            askAndSave();
        if (answer != Answer::Yes)
            return;
    }
    write(m_savedPath, m_savedEncoding, oneOfSeveral);
}

void WorkbookWindow::goTo(qsizetype row, qsizetype column) {
    const QModelIndex cell = m_model.index(static_cast<int>(row), static_cast<int>(column));
    m_grid->setCurrentIndex(cell);
    m_grid->scrollTo(cell);
}

void WorkbookWindow::copySelection() {
    const QItemSelection selection = m_grid->selectionModel()->selection();
    if (selection.isEmpty())
        return;
    // The rectangle that holds every selected range, as one block of cells.
    int top = selection.front().top(), left = selection.front().left();
    int bottom = selection.front().bottom(), right = selection.front().right();
    for (const QItemSelectionRange& range : selection) {
        top = std::min(top, range.top());
        left = std::min(left, range.left());
        bottom = std::max(bottom, range.bottom());
        right = std::max(right, range.right());
    }
    const auto& sheet = m_book->sheets[m_book->active];
    try {
        CellRange(m_app, m_book, sheet, CellRect{top, left, bottom - top + 1, right - left + 1}).Copy();
    } catch (const Failure& failure) {
        tell(failure.description(), Icon::Critical);
    }
}

void WorkbookWindow::find() {
    const std::optional<QString> wanted =
        m_prompts->input(kApplicationName, tr("Find what:"), m_lastFind, platform::Echo::Normal);
    if (!wanted || wanted->isEmpty())
        return;
    m_lastFind = *wanted;
    const SheetData& sheet = m_book->activeSheet();
    const qsizetype rows = sheet.rowExtent();
    const qsizetype columns = sheet.columnExtent();
    const QModelIndex current = m_grid->currentIndex();
    const qsizetype start = current.isValid() ? current.row() * columns + current.column() + 1 : 0;
    const qsizetype cells = rows * columns;
    // Row by row from the cell after the current one, round to it again.
    for (qsizetype step = 0; step < cells; ++step) {
        const qsizetype at = (start + step) % cells;
        const std::string_view text = sheet.text(at / columns, at % columns);
        if (!text.empty() && QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
                                 .contains(*wanted, Qt::CaseInsensitive)) {
            goTo(at / columns, at % columns);
            return;
        }
    }
    tell(tr("\"%1\" was not found.").arg(*wanted), Icon::Information);
}

void WorkbookWindow::askAndSave() {
    const SaveChoice choice = m_chooseSavePath(m_book->name);
    if (!choice.path.isEmpty())
        saveAs(choice.path, choice.csvEncoding);
}

void WorkbookWindow::openInSpreadsheetApplication() {
    // The desktop's opener reports success as soon as it starts, even when it
    // then finds no program for the file: so the desktop is asked first.
    const platform::DefaultProgram program = m_defaultProgram(kXlsxMimeType);
    if (!program.asked) {
        tell(tr("The desktop could not be asked which program opens .xlsx files: the command xdg-mime "
                "(package xdg-utils) is missing or did not answer.\r\n\r\nInstall xdg-utils and a "
                "spreadsheet application, or save the workbook with File > Save As and open the file "
                "from your file manager."),
             Icon::Warning);
        return;
    }
    if (program.desktopEntry.isEmpty()) {
        tell(tr("No program on this desktop is set up to open .xlsx files, so the workbook cannot be "
                "opened in a spreadsheet application.\r\n\r\nInstall a spreadsheet application, or "
                "choose the program for .xlsx files in your desktop's settings; or save the workbook "
                "with File > Save As and open the file from your file manager."),
             Icon::Warning);
        return;
    }
    try {
        QTemporaryFile copy(scratchFolder() + QLatin1Char('/') + QFileInfo(m_book->name).completeBaseName() +
                            QStringLiteral("-XXXXXX.xlsx"));
        if (!copy.open())
            throw Failure(tr("A temporary copy could not be written: %1").arg(copy.errorString()));
        copy.setAutoRemove(false); // the desktop's program reads it after we return
        const QStringList notes = saveXlsx(*m_book, copy.fileName(), scratchFolder());
        if (!notes.isEmpty())
            tell(notes.join(QStringLiteral("\r\n\r\n")), Icon::Information);
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(copy.fileName())))
            throw Failure(tr("No program to open .xlsx files was found. The workbook was written to \"%1\".")
                              .arg(copy.fileName()));
    } catch (const Failure& failure) {
        tell(failure.description(), Icon::Critical);
    }
}

void WorkbookWindow::closeEvent(QCloseEvent* event) {
    if (m_saving) {
        event->ignore(); // the worker still reads the workbook
        return;
    }
    if (!m_book->saved) {
        const Answer answer = m_prompts->message(
            kApplicationName, tr("Do you want to save the changes you made to \"%1\"?").arg(m_book->name),
            Buttons::YesNoCancel, Icon::Question);
        if (answer == Answer::Cancel) {
            event->ignore();
            return;
        }
        if (answer == Answer::Yes) {
            const SaveChoice choice = m_chooseSavePath(m_book->name);
            if (choice.path.isEmpty() || !saveAs(choice.path, choice.csvEncoding)) {
                event->ignore();
                return;
            }
        }
    }
    event->accept();
    m_app->windowClosed(this);
}

} // namespace tabulark::spreadsheet
