#pragma once

#include "spreadsheet/workbookdata.h"

#include <QString>

namespace tabulark::spreadsheet {

// Throws Failure, saying why, when the name cannot name a sheet of the
// workbook: empty or longer than 31 characters, holding : \ / ? * [ or ],
// beginning or ending with an apostrophe, or used by another of its sheets in
// any letter case.
void checkSheetName(const WorkbookData& book, const SheetData& sheet, const QString& name);

// Whether another sheet than `except` already carries the name, in any letter case.
bool sheetNameTaken(const WorkbookData& book, const QString& name, const SheetData* except = nullptr);

} // namespace tabulark::spreadsheet
