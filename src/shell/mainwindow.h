#pragma once

#include "core/busystate.h"
#include "core/errorreport.h"
#include "core/importoptions.h"
#include "core/progressbar.h"
#include "filelist/filelist.h"
#include "import/previewpane.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "shell/optionsettings.h"

#include <QCursor>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QMimeData;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tabulark::shell {

class CaptionProgressBar;
class FileListView;
class PreviewView;

// The program's one window, Form1. Its controls carry the names the rest of
// the program knows them by. The logic reaches it only through the small
// interfaces it hands out; the clicks whose handlers live elsewhere are
// offered as signals.
class MainWindow final : public QWidget, public core::BusyState, public core::ImportOptions {
    Q_OBJECT
public:
    MainWindow(platform::Prompts& prompts, platform::SettingsStore& settings, QWidget* parent = nullptr);
    ~MainWindow() override;

    filelist::FileList& fileList();
    import::PreviewPane& previewPane();
    core::ProgressBar& progressBar();
    core::BusyState& busyState() { return *this; }
    core::ImportOptions& importOptions() { return *this; }

    // Sets the option controls from the settings store, as statements 140 to
    // 158 of the start-up procedure.
    void restoreOptions(core::Procedure& formLoad);

    // The pointer shown over the push buttons.
    void setHandCursor(const QCursor& cursor) { m_handCursor = cursor; }

    void showCentred();

    // The hourglass, which is also the busy flag.
    void enterBusy() override;
    void leaveBusy() override;
    bool isBusy() const override;

    bool oneSheet() const override;
    bool promptForPassword() const override;
    bool doNotFormat() const override;
    bool splitBySpace() const override;
    bool splitByComma() const override;
    bool splitByCharacters() const override;
    bool splitByTab() const override;
    QString splitCharacters() const override;
    bool sourceColumns() const override;
    bool askPasswordOnlyWhenNeeded() const override;
    std::optional<QString> pageRange() const override;
    bool readScannedPages() const override;
    QString ocrLanguages() const override;
    bool splitAsLaidOut() const override;
    bool leaveOutPageFurniture() const override;
    bool tablesOnly() const override;
    std::optional<platform::RegionalFormats> valueFormats() const override;

    // Handlers of the window's own controls.
    void moveUp();
    void moveDown();
    void showHelp();
    void clearFileList();
    void fileListKeyPressed(int key);
    void fileListDoubleClicked();

signals:
    void addFilesClicked();                   // "Add PDF File(s)"
    void startImportClicked();                // "Start Importing"
    void addFolderClicked();                  // "Add All PDF File(s) In Folder"
    void loadSamplesClicked();                // "Load Sample/Example Files"
    void fileListClicked();                   // a mouse click anywhere on the file list
    void filesDropped(const QMimeData* data); // local files dropped on the file list
    void fileListRowsLeft();                  // rows removed from the file list, or all of them

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void arrangeTabOrder();
    void connectHandlers();
    void watchHover();
    void showPointer(const QCursor& cursor);

    platform::Prompts& m_prompts;
    QCursor m_handCursor{Qt::PointingHandCursor};
    int m_busyDepth = 0;

    FileListView* m_fileList = nullptr;
    PreviewView* m_preview = nullptr;
    QPushButton* m_addFiles = nullptr;
    QPushButton* m_startImport = nullptr;
    QPushButton* m_moveUp = nullptr;
    QPushButton* m_addFolder = nullptr;
    QPushButton* m_moveDown = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_clearList = nullptr;
    QPushButton* m_loadSamples = nullptr;
    QGroupBox* m_formatOptions = nullptr;
    QRadioButton* m_doNotFormat = nullptr;
    QRadioButton* m_splitBySpace = nullptr;
    QRadioButton* m_splitByComma = nullptr;
    QRadioButton* m_splitByTab = nullptr;
    QRadioButton* m_splitByCharacters = nullptr;
    QLineEdit* m_splitCharacters = nullptr;
    QRadioButton* m_splitAsLaidOut = nullptr;
    QGroupBox* m_importOptions = nullptr;
    QRadioButton* m_oneSheet = nullptr;
    QRadioButton* m_sheetPerFile = nullptr;
    QGroupBox* m_passwordOption = nullptr;
    QCheckBox* m_promptForPassword = nullptr;
    QGroupBox* m_moreOptions = nullptr;
    QCheckBox* m_sourceColumns = nullptr;
    QCheckBox* m_askOnNeed = nullptr; // a password asked only for files that need one
    QCheckBox* m_importOnlyPages = nullptr;
    QLineEdit* m_pageRange = nullptr;
    QCheckBox* m_readScannedPages = nullptr;
    QComboBox* m_ocrLanguages = nullptr;
    QComboBox* m_dateOrder = nullptr; // in the order of platform::DateOrder
    QCheckBox* m_decimalComma = nullptr;
    QCheckBox* m_keepCellsAsText = nullptr;
    QCheckBox* m_leaveOutPageFurniture = nullptr;
    QCheckBox* m_tablesOnly = nullptr;
    CaptionProgressBar* m_progressBar = nullptr;
    std::unique_ptr<OptionSettings> m_optionSettings;
};

} // namespace tabulark::shell
