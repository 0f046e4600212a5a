#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <map>

namespace tabulark::ocr {

// The pages of a converter's output that the readability judge finds
// unreadable, each judged on its own as if it were all the text there is:
// the converter ends every page with a form feed, so page n is the text
// after the (n-1)th form feed up to and including the nth. Numbered from 1.
QList<int> pagesWithoutText(const QByteArray& converted);

// How many pages the converter's output holds (its form feeds).
int pageCount(const QByteArray& converted);

// The converter's output with the text read for some pages (by page number)
// in place of what the converter gave for them: their lines end in "\n" and
// the page keeps its form feed. Every other page keeps its bytes, and so does
// a page whose reading gave nothing.
QByteArray withPagesReplaced(const QByteArray& converted, const std::map<int, QString>& pagesRead);

} // namespace tabulark::ocr
