#pragma once

#include "platform/defaultprogram.h"
#include "platform/prompts.h"
#include "platform/widgets/qtprompts.h"
#include "spreadsheet/application.h"
#include "spreadsheet/window/sheetmodel.h"
#include "spreadsheet/workbookfile.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTabBar;
class QTableView;

namespace tabulark::spreadsheet {

// The embedded application's window for one workbook: a tab per sheet, a
// grid, Save As (.xlsx or .csv) and "Open in spreadsheet application".
// It keeps its instance alive while it is open.
class WorkbookWindow final : public QMainWindow {
    Q_OBJECT
public:
    WorkbookWindow(ApplicationPtr app, std::shared_ptr<WorkbookData> book, QWidget* parent = nullptr);

    // Makes the engine show its workbooks in these windows, whose temporary
    // files go into the given scratch folder (see setScratchFolder).
    static void registerWithEngine(std::function<QString()> scratchFolder = {});
    // The open windows of an instance.
    static std::vector<WorkbookWindow*> windowsOf(const Application& app);

    const std::shared_ptr<WorkbookData>& workbook() const { return m_book; }
    QTabBar* tabs() const { return m_tabs; }
    QTableView* grid() const { return m_grid; }

    // The file to save to, and for a .csv file the encoding its type chose.
    struct SaveChoice {
        QString path; // empty: cancelled
        CsvEncoding csvEncoding = CsvEncoding::Utf8;
    };
    // Asks for the file to save to, given a suggested name.
    using SavePathChooser = std::function<SaveChoice(const QString& suggestedName)>;
    // Tests answer the window's questions and choose its files through these.
    void setPrompts(platform::Prompts& prompts) { m_prompts = &prompts; }
    void setSavePathChooser(SavePathChooser chooser) { m_chooseSavePath = std::move(chooser); }
    // Asks the desktop which program opens a MIME type (platform::defaultProgramFor unless set).
    using DefaultProgramLookup = std::function<platform::DefaultProgram(const QString& mimeType)>;
    void setDefaultProgramLookup(DefaultProgramLookup lookup) { m_defaultProgram = std::move(lookup); }
    // Where the .xlsx writer keeps its temporary data and "Open in spreadsheet
    // application" its copies, which stay for the other program to read (the
    // private temporary folder unless set).
    void setScratchFolder(const QString& folder) {
        m_scratchFolder = [folder] { return folder; };
    }

    // Saves the workbook: a path ending in .csv gets the active sheet as CSV,
    // any other the whole workbook as .xlsx. The file is written on a worker
    // thread while a progress dialog counts the rows and offers Cancel, which
    // leaves the file as it was. Tells the user of a failure and of continued
    // sheets; returns whether it saved.
    bool saveAs(const QString& path, CsvEncoding csvEncoding = CsvEncoding::Utf8);

    // The status line's word that the grid only shows the workbook.
    static QString readOnlyNote();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Writes the file on a worker thread, the window's events running
    // meanwhile; empty when the user cancelled. Throws Failure.
    std::optional<QStringList> writeWithProgress(const QString& path, CsvEncoding csvEncoding);
    // Saves as saveAs does; `askedForOneSheet`: the user chose to save one
    // sheet of several as .csv, and is not told so again.
    bool write(const QString& path, CsvEncoding csvEncoding, bool askedForOneSheet);
    void refresh();
    void showSheet(int index);
    void askAndSave();
    // Saves to the file last saved to, or asks for one. A .csv that would
    // take one sheet of several asks first.
    void save();
    // Puts the selected cells (the rectangle around them) on the clipboard.
    void copySelection();
    // Asks for a text and selects the next cell holding it.
    void find();
    void goTo(qsizetype row, qsizetype column);
    static QString& lastSaveFolder();
    // Writes a temporary .xlsx copy and opens it in the desktop's program for
    // .xlsx files; when the desktop has none, or cannot be asked, tells the
    // user what to do instead.
    void openInSpreadsheetApplication();
    QString scratchFolder() const;
    void tell(const QString& text, platform::Icon icon);

    ApplicationPtr m_app;
    std::shared_ptr<WorkbookData> m_book;
    SheetModel m_model;
    QTabBar* m_tabs = nullptr;
    QTableView* m_grid = nullptr;
    platform::QtPrompts m_ownPrompts;
    platform::Prompts* m_prompts = &m_ownPrompts;
    SavePathChooser m_chooseSavePath;
    DefaultProgramLookup m_defaultProgram = platform::defaultProgramFor;
    std::function<QString()> m_scratchFolder;
    QString m_savedPath;
    CsvEncoding m_savedEncoding = CsvEncoding::Utf8; // what Save writes again
    bool m_saving = false;
    QString m_lastFind;
};

} // namespace tabulark::spreadsheet
