#pragma once

#include "extract/convertedpages.h"
#include "platform/prompts.h"
#include "platform/textfile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tabulark::extract {

// Each of these reports its own failures in the "Application Error" message,
// with its step number, and never raises to the caller.

// The lines of a text file, without terminators. A file that cannot be opened
// or read is reported once and gives the lines read so far.
// Hands each line of a text file to `take` until it answers false, reporting
// as readTextFileLines does.
void readTextLines(platform::Prompts& prompts, const QString& path,
                   const std::function<bool(const QString&)>& take);

QStringList readTextFileLines(platform::Prompts& prompts, const QString& path);

// True when a converter's output is unreadable: fewer than six printable
// characters in all and at least one that is not printable (what a scan
// without a text layer gives). The judgement stops at the sixth printable
// character, so the file is read only as far as that.
bool textIsUnreadable(platform::Prompts& prompts, const QString& path);

// The two cells that start every row when rows name where they came from.
struct SourceCells {
    QString fileName;            // of the PDF, without its folder
    QString marker;              // the column marker that ends each of the two cells
    QList<int> pageNumbers = {}; // as PageCounter takes them
};

// The two source cells of a row from the given page, each followed by its marker.
QByteArray sourceCellsText(const SourceCells& cells, int page);

// Appends to the destination (created when missing) what `copy` makes of each
// line of the source, then what `finish` adds; reports as appendSplitText does.
// False when a failure was reported.
bool appendLines(platform::Prompts& prompts, const QString& destination, const QString& source,
                 const std::function<void(QByteArrayView line, platform::LineAppender& out)>& copy,
                 const std::function<void(platform::LineAppender& out)>& finish = {});

// Makes the staging file's line for each line of a converter's output, in
// order: form feeds (the converter's page breaks) dropped, every occurrence of
// the find text replaced, and with source cells the file name and the line's
// page number in front, each followed by the marker. Its buffers serve every
// line, so a line costs no allocation once they have grown.
class StagingLine {
public:
    StagingLine(const QString& find, const QString& replacement, const std::optional<SourceCells>& cells);
    // The staging line for the next line of the output; valid until the next call.
    QByteArrayView of(QByteArrayView converterLine);

private:
    // Replacing UTF-8 bytes is replacing characters, and keeps bytes that are
    // not valid text as they were.
    QByteArray m_find, m_replacement;
    std::optional<QByteArray> m_nameCell, m_marker;
    PageCounter m_pages;
    QByteArray m_text, m_line;
};

// Appends every line of the source to the destination (created when missing),
// each with every occurrence of the find text replaced and ending in CR LF.
// Form feeds (the converter's page breaks) are dropped; a line that held
// only one stays, empty. With source cells, each line starts with the file
// name and the line's page number, each followed by the marker.
// False when a failure was reported: the destination may then hold only part
// of the source, or none of it.
bool appendSplitText(platform::Prompts& prompts, const QString& destination, const QString& source,
                     const QString& find, const QString& replacement,
                     const std::optional<SourceCells>& cells = std::nullopt);

} // namespace tabulark::extract
