#pragma once

#include "extract/convertedpages.h"

#include <QList>
#include <QString>

namespace tabulark::ocr {

// What the engine read on one page: its text, a line per line of the page;
// and its lines of words, with their boxes on the upright page, when they
// were asked for.
struct PageReading {
    QString text;
    QList<extract::BoxedLine> lines = {};
};

} // namespace tabulark::ocr
