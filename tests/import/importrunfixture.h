/*
 * Builds the shared fixture for import-run tests: ImportRunTest is both the test and the
 * ImportHost that its ImportRun calls back into, handing the run a fake file list, fake options, a
 * recording progress bar, a fake busy state and scripted prompts. A test sets options and queues
 * answers, then calls run, which fills the list and starts the run. Checks then read the prompts'
 * messages and, through activeRows, the cells of the last workbook in the attached spreadsheet
 * application. rowsOf flattens a sheet into strings for those comparisons.
 */
#pragma once

#include "import/handover.h"
#include "import/importrun.h"
#include "platform/events.h"
#include "platform/tempfolder.h"
#include "spreadsheet/application.h"
#include "spreadsheet/spreadsheetfixture.h"
#include "support/converterlogcapture.h"
#include "support/fakes.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tabulark::import {

using namespace tabulark::testing;
using spreadsheet::Application;
using spreadsheet::SheetData;
using Rows = QList<QStringList>;

// Reads every row up to the sheet's extent but drops each row's trailing empty cells, so {"Prices
// include tax.", "", "", ""} compares as {"Prices include tax."}. Empty cells between filled ones
// stay, and a wholly empty row becomes an empty list rather than being dropped.
inline Rows rowsOf(const SheetData& sheet) {
    Rows rows;
    for (qsizetype r = 0; r < sheet.rowExtent(); ++r) {
        QStringList row;
        for (qsizetype c = 0; c < sheet.columnExtent(); ++c) {
            const std::string_view text = sheet.text(r, c);
            row << QString::fromUtf8(text.data(), qsizetype(text.size()));
        }
        while (!row.isEmpty() && row.back().isEmpty())
            row.removeLast();
        rows << row;
    }
    return rows;
}

// The import run on fakes of the window's parts, the real converter (or a
// script in its place) and the embedded spreadsheet application.
class ImportRunTest : public SpreadsheetTest, private ImportHost {
protected:
    void SetUp() override {
        SpreadsheetTest::SetUp();
        // Tests are skipped, not failed, when the converter is unavailable.
        if (!m_converter.ready())
            GTEST_SKIP() << "pdftotext is not installed";
    }

    QString pdf(const QString& name, const QStringList& lines) { return makeTextPdf(path(name), lines); }
    // Replaces the converter by one that writes the given text as every PDF's output.
    void converterWrites(const QByteArray& text) {
        const QString output = m_converter.folder() + QStringLiteral("/output");
        writeBytes(output, text);
        // The script keeps its last argument and strips the extension, so whether that is
        // "a/prices.pdf" or "a/prices.txt", the canned text lands in "a/prices.txt".
        m_converter.useScript("for a; do last=\"$a\"; done\ncat '" + QFile::encodeName(output) +
                              "' > \"${last%.*}.txt\"\n");
    }
    QString folder() const { return path(QStringLiteral(".")); }
    void run(const QStringList& files) {
        m_list.rows = files;
        // Tests read prompts and sheets right after this returns, so the run finishes, or throws,
        // within start.
        m_run.start();
    }
    static std::shared_ptr<Application> result() {
        try {
            return Application::attach();
        } catch (...) {
            return nullptr;
        }
    }
    static Rows activeRows() {
        const auto app = result();
        // An empty Rows when nothing could be attached; otherwise the active sheet of the last
        // opened workbook.
        return app ? rowsOf(app->workbooks().back()->activeSheet()) : Rows();
    }

    ConverterInTemp m_converter;
    RowsList m_list;
    FakeOptions m_options;
    RecordingBar m_bar;
    FakeBusy m_busy;
    ScriptedPrompts m_prompts;
    core::ExclusiveOperation m_exclusive;
    int m_jobs = 1;
    // Declared last, so every member the host methods hand out, and m_exclusive, is constructed
    // before the run that uses them.
    ImportRun m_run{*this, m_exclusive};

private:
    filelist::FileList& fileList() override { return m_list; }
    core::ImportOptions& options() override { return m_options; }
    core::ProgressBar& progressBar() override { return m_bar; }
    core::BusyState& busyState() override { return m_busy; }
    platform::Prompts& prompts() override { return m_prompts; }
    void letEventsRun() override { platform::letEventsRun(); }
    void fileStarting(int, int) override {}
    void deliverWorkbook(Application& instance) override { showWorkbook(instance); }
    // Tests raise m_jobs to let the run convert several files at once.
    int conversionsAtOnce() const override { return m_jobs; }
    // Intermediate files go to the platform temporary folder, not the test folder that holds the
    // PDFs.
    QString workFolder() const override { return platform::temporaryFolder(); }
};

} // namespace tabulark::import
