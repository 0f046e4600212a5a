#pragma once

#include "pdfwriter.h"

#include <QRegularExpression>
#include <QStringList>

// What the fixture PDFs of text and of scanned pages share.
namespace tabulark::testing {

inline pdfgen::Page textPage(const QStringList& lines) {
    pdfgen::Page page;
    for (const QString& line : lines)
        page.push_back(line.toLatin1().toStdString());
    return page;
}

// A run of characters that two or more spaces set apart from the next.
inline const QRegularExpression& columnPiece() {
    static const QRegularExpression piece(QStringLiteral("\\S+(?: \\S+)*"));
    return piece;
}

} // namespace tabulark::testing
