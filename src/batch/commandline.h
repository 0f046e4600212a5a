#pragma once

#include "core/importoptions.h"
#include "platform/regionalformats.h"

#include <QString>
#include <QStringList>

namespace tabulark::batch {

enum class Split { None, Space, Comma, Tab, Characters, Layout };

// What one command line asks the batch to do.
struct BatchSettings {
    QStringList paths;             // PDF files and folders, in import order
    QString filesFrom;             // a list of more paths ("-": standard input), read before the run
    bool nulSeparated = false;     // the list's names end in NUL bytes instead of line ends
    QString output;                // .xlsx or .csv
    bool csvByteOrderMark = false; // the .csv starts with the UTF-8 byte-order mark
    Split split = Split::None;
    QString splitCharacters;
    bool sheetPerFile = false;
    bool sourceColumns = false;                // file name and page number before each line's cells
    bool leaveOutPageFurniture = false;        // running heads and feet and page numbers left out
    bool tablesOnly = false;                   // with the layout split: only the rows of tables
    std::optional<QString> pages;              // only these pages of every file (a page range)
    QString extension = QStringLiteral("pdf"); // of the files taken from folders; "*" for all
    bool askPasswords = false;
    QString passwordFile;                         // candidate passwords, one a line; empty: none
    bool ocr = false;                             // pages without readable text are read by OCR
    QString ocrLanguages = QStringLiteral("eng"); // "+"-joined
    // How cell values are read; nothing keeps every cell as printed text.
    std::optional<platform::RegionalFormats> values = platform::systemRegionalFormats();
    bool quiet = false;
    int jobs = 0; // conversions at once; 0: as many as the machine has cores
};

enum class Request { Import, Help, Version };

struct CommandLine {
    Request request = Request::Import;
    BatchSettings settings;
};

// A command line that cannot be run; the text says why.
struct UsageError {
    QString text;
};

// Reads the arguments after the program name. Throws UsageError.
CommandLine parseCommandLine(const QStringList& arguments);

// The --help text.
QString usageText();

// The settings as the import run reads its option controls.
class BatchOptions final : public core::ImportOptions {
public:
    explicit BatchOptions(const BatchSettings& settings) : m_settings(settings) {}
    bool oneSheet() const override { return !m_settings.sheetPerFile; }
    bool promptForPassword() const override {
        return m_settings.askPasswords || !m_settings.passwordFile.isEmpty();
    }
    bool doNotFormat() const override { return m_settings.split == Split::None; }
    bool splitBySpace() const override { return m_settings.split == Split::Space; }
    bool splitByComma() const override { return m_settings.split == Split::Comma; }
    bool splitByCharacters() const override { return m_settings.split == Split::Characters; }
    bool splitByTab() const override { return m_settings.split == Split::Tab; }
    QString splitCharacters() const override { return m_settings.splitCharacters; }
    bool splitAsLaidOut() const override { return m_settings.split == Split::Layout; }
    bool sourceColumns() const override { return m_settings.sourceColumns; }
    // Only files that need a password ask for one, earlier answers tried first.
    bool askPasswordOnlyWhenNeeded() const override { return true; }
    std::optional<QString> pageRange() const override { return m_settings.pages; }
    bool readScannedPages() const override { return m_settings.ocr; }
    QString ocrLanguages() const override { return m_settings.ocrLanguages; }
    std::optional<platform::RegionalFormats> valueFormats() const override { return m_settings.values; }
    bool leaveOutPageFurniture() const override { return m_settings.leaveOutPageFurniture; }
    bool tablesOnly() const override { return m_settings.tablesOnly; }

private:
    const BatchSettings& m_settings;
};

} // namespace tabulark::batch
