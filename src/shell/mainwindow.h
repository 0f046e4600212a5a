#pragma once

#include "filelist/filelist.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "core/busystate.h"
#include "core/errorreport.h"
#include "core/importoptions.h"
#include "shell/optionsettings.h"
#include "extract/previewpane.h"
#include "core/progressbar.h"

#include <QCursor>
#include <QWidget>
#include <memory>

class QCheckBox;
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
    extract::PreviewPane& previewPane();
    core::ProgressBar& progressBar();
    core::BusyState& busyState() { return *this; }
    core::ImportOptions& importOptions() { return *this; }

    // Sets the option controls from the settings store, as statements 140 to
    // 156 of the start-up procedure.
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

    // Handlers of the window's own controls.
    void PushButton3_Click();
    void PushButton5_Click();
    void PushButton6_Click();
    void PushButton7_Click();
    void ListView1_KeyDown(int key);
    void ListView1_DblClick();

signals:
    void pushButton1Clicked();                // "Add PDF File(s)"
    void pushButton2Clicked();                // "Start Importing"
    void pushButton4Clicked();                // "Add All PDF File(s) In Folder"
    void pushButton8Clicked();                // "Load Sample/Example Files"
    void listView1Clicked();                  // a mouse click anywhere on the file list
    void filesDropped(const QMimeData* data); // local files dropped on the file list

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

    FileListView* m_listView1 = nullptr;
    PreviewView* m_listView2 = nullptr;
    QPushButton* m_pushButtons[8] = {};
    QRadioButton* m_options[7] = {};
    QCheckBox* m_check1 = nullptr;
    QLineEdit* m_text1 = nullptr;
    QGroupBox* m_frames[3] = {};
    CaptionProgressBar* m_progressBar1 = nullptr;
    std::unique_ptr<OptionSettings> m_optionSettings;
};

} // namespace tabulark::shell
