#pragma once

#include "core/exclusiveoperation.h"
#include "filelist/samplefiles.h"
#include "import/importhost.h"
#include "import/importrun.h"
#include "import/preview.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "platform/workfolder.h"
#include "shell/mainwindow.h"

#include <QObject>
#include <QString>
#include <functional>

namespace tabulark::shell {

// The program as a whole: the main window, the handlers behind its buttons and
// list, start-up and shutdown.
class Program final : public QObject, private import::ImportHost {
    Q_OBJECT
public:
    // programFolder: the folder of the running program, where the optional
    // pointer and skin files, the samples and a converter bundle are looked for.
    Program(platform::Prompts& prompts, platform::SettingsStore& settings, QString programFolder);

    MainWindow& window() { return m_window; }

    // Prepares everything before the window is shown. Returns false when the
    // program must end instead (no spreadsheet instance could be created).
    bool startUp();

    // Lists the files and folders the program was given to open, as a click
    // on "Add PDF File(s)" or "Add All PDF File(s) In Folder" lists them.
    void openGiven(const QStringList& paths);

    // Closing the window: deletes the converter copy, ends every converter
    // and abandons whatever handler is waiting inside a long operation.
    void shutDown() const;

    // Where start-up learns the system's address width; tests put a failing one here.
    void setAddressWidthQuery(std::function<QString()> query) { m_queryAddressWidth = std::move(query); }

    // Runs one event handler; a handler abandoned by the program's closing ends quietly.
    static void runHandler(const std::function<void()>& handler);

    // The program's own folder in the private temporary folder: the converter
    // copy, the staging file, redirected output, copies of result workbooks.
    // Another running program never uses it; it goes when the program ends.
    QString workFolder() const override { return m_workFolder.path(); }

private:
    filelist::FileList& fileList() override { return m_window.fileList(); }
    core::ImportOptions& options() override { return m_window.importOptions(); }
    core::ProgressBar& progressBar() override { return m_window.progressBar(); }
    core::BusyState& busyState() override { return m_window.busyState(); }
    platform::Prompts& prompts() override { return m_prompts; }
    void letEventsRun() override;
    // The window's bar already names the file it works on.
    void fileStarting(int, int) override {}
    void deliverWorkbook(spreadsheet::Application& instance) override;
    int conversionsAtOnce() const override;

    // With the OCR option, the preview's text gets its first scanned pages read.
    void readScannedPagesForPreview(const extract::Conversion& conversion,
                                    const extract::OutputLocation& location, core::ProgressBar& bar);
    // "Start Importing": the run, then its result in front.
    void importAndShowResult();
    void connectHandlers();
    void applySkin(const QString& skinFile);

    platform::Prompts& m_prompts;
    platform::SettingsStore& m_settings;
    QString m_programFolder;
    mutable platform::WorkFolder m_workFolder; // made on first use, so start-up reports its failure
    MainWindow m_window;
    core::ExclusiveOperation m_exclusive;
    import::Preview m_preview;
    import::ImportRun m_importRun;
    filelist::SampleFiles m_samples;
    std::function<QString()> m_queryAddressWidth;
    std::weak_ptr<spreadsheet::Application> m_delivered; // the run's result, while it runs
};

} // namespace tabulark::shell
