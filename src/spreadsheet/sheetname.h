#pragma once

#include "spreadsheet/workbookdata.h"

#include <QString>
#include <set>

namespace tabulark::spreadsheet {

// Throws Failure, saying why, when the name cannot name a sheet of the
// workbook: empty or longer than 31 characters, holding : \ / ? * [ or ],
// beginning or ending with an apostrophe, or used by another of its sheets in
// any letter case.
void checkSheetName(const WorkbookData& book, const SheetData& sheet, const QString& name);

// Whether another sheet than `except` already carries the name, in any letter case.
bool sheetNameTaken(const WorkbookData& book, const QString& name, const SheetData* except = nullptr);

// Hands out sheet names unique in a workbook without regard to case, each
// counting as taken once handed out. A numbered name is "Name (2)",
// "Name (3)", ..., the name cut to keep it within 31 characters.
class UniqueSheetNames {
public:
    // Every sheet's name but that of `except` counts as taken.
    explicit UniqueSheetNames(const WorkbookData& book, const SheetData* except = nullptr);
    // The wanted name while it is free, otherwise the first free numbered one.
    QString free(const QString& wanted);
    // The first free numbered name.
    QString numbered(const QString& base);

private:
    bool take(const QString& name) { return m_taken.insert(name.toCaseFolded()).second; }
    std::set<QString> m_taken;
};

} // namespace tabulark::spreadsheet
