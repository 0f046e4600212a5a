#pragma once

#include <QString>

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
};

} // namespace tabulark::core
