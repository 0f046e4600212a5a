#pragma once

#include "platform/regionalformats.h"

#include <QString>
#include <optional>

namespace tabulark::core {

// The option controls as the import run sees them. Every call reads the
// control's state at that moment, so a change made during a run is seen at
// the next read.
class ImportOptions {
public:
    virtual ~ImportOptions() = default;
    virtual bool oneSheet() const = 0;
    virtual bool promptForPassword() const = 0;
    virtual bool doNotFormat() const = 0;
    virtual bool splitBySpace() const = 0;
    virtual bool splitByComma() const = 0;
    virtual bool splitByCharacters() const = 0;
    virtual bool splitByTab() const = 0;
    virtual QString splitCharacters() const = 0;
    // Columns as the words are laid out on the page.
    virtual bool splitAsLaidOut() const = 0;
    // Every written row starts with the PDF's file name and the page number
    // the line came from.
    virtual bool sourceColumns() const = 0;
    // With promptForPassword: a file is first converted without a password,
    // and earlier answers are tried before the user is asked.
    virtual bool askPasswordOnlyWhenNeeded() const = 0;
    // "Import only pages": the text naming the pages to import of every file
    // (see PageRange); nothing: every page.
    virtual std::optional<QString> pageRange() const { return std::nullopt; }
    // Pages without readable text are read by OCR, in the languages named
    // ("eng", or several joined by "+": "eng+deu").
    virtual bool readScannedPages() const { return false; }
    virtual QString ocrLanguages() const { return QStringLiteral("eng"); }
    // The regional formats the cells' values are read in; nothing keeps
    // every cell as printed text.
    virtual std::optional<platform::RegionalFormats> valueFormats() const {
        return platform::systemRegionalFormats();
    }
    // Running heads and feet and page numbers at the pages' edges are left
    // out, in every split.
    virtual bool leaveOutPageFurniture() const { return false; }
    // With splitAsLaidOut: only the rows of tables.
    virtual bool tablesOnly() const { return false; }
};

} // namespace tabulark::core
