#include "spreadsheet/sheetname.h"

#include "platform/failure.h"

#include <algorithm>

namespace tabulark::spreadsheet {

using platform::Failure;

bool sheetNameTaken(const WorkbookData& book, const QString& name, const SheetData* except) {
    return std::ranges::any_of(book.sheets, [&](const auto& other) {
        return other.get() != except && other->name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

UniqueSheetNames::UniqueSheetNames(const WorkbookData& book, const SheetData* except) {
    for (const auto& sheet : book.sheets)
        if (sheet.get() != except)
            take(sheet->name);
}

QString UniqueSheetNames::free(const QString& wanted) {
    return take(wanted) ? wanted : numbered(wanted);
}

QString UniqueSheetNames::numbered(const QString& base) {
    for (int n = 2;; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        QString name = base.left(31 - suffix.size()) + suffix;
        if (take(name))
            return name;
    }
}

void checkSheetName(const WorkbookData& book, const SheetData& sheet, const QString& name) {
    const auto refuse = [&](const QString& why) {
        throw Failure(QStringLiteral("The sheet name \"%1\" cannot be used: %2").arg(name, why));
    };
    if (name.isEmpty() || name.size() > 31)
        refuse(QStringLiteral("a sheet name has 1 to 31 characters."));
    static const QString forbidden = QStringLiteral(":\\/?*[]");
    if (std::ranges::any_of(name, [](QChar c) { return forbidden.contains(c); }))
        refuse(QStringLiteral("a sheet name cannot hold any of : \\ / ? * [ ]."));
    if (name.startsWith(u'\'') || name.endsWith(u'\''))
        refuse(QStringLiteral("a sheet name cannot begin or end with an apostrophe."));
    if (sheetNameTaken(book, name, &sheet))
        refuse(QStringLiteral("another sheet of the workbook \"%1\" is already named so.").arg(book.name));
}

} // namespace tabulark::spreadsheet
