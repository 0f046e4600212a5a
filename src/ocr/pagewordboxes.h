#pragma once

#include "ocr/pagereading.h"

#include <QByteArray>
#include <QList>
#include <map>

namespace tabulark::ocr {

// The pages of a converter's word box file that the readability judge finds
// unreadable, each judged on its own as the file of that page alone would be
// (see WordBoxJudge). Numbered from 1 in the file's order.
QList<int> wordBoxPagesWithoutText(const QByteArray& boxes);

// How many pages the word box file holds (its page rows).
int wordBoxPageCount(const QByteArray& boxes);

// The word box file with the lines read for some pages (by their number in
// the file) in place of the rows the converter gave for them, written as the
// converter writes its own: the page row as it stands, then a line row for
// each line followed by a word row for each of its words, all with the page
// row's page number. Every other page keeps its bytes, and so does a page on
// which nothing was read.
QByteArray withWordBoxPagesReplaced(const QByteArray& boxes, const std::map<int, QList<ReadLine>>& pagesRead);

} // namespace tabulark::ocr
