#pragma once

#include "core/pagerange.h"
#include "extract/runandwait.h"
#include "platform/prompts.h"

#include <QSet>
#include <QString>

namespace tabulark::extract {

// Where a conversion's text goes. `outputPath` is the name the user sees in
// messages, report lines and sheet names: the PDF's path cut before its last
// "." plus ".txt", beside the PDF. `outputFile` is where the text really is.
// They differ when writing beside the PDF would destroy or misread a file:
// a file already at the output path, a folder that cannot be written, or a
// name the converter would turn into another output name (an extension other
// than exactly ".pdf" or ".PDF", or no "." in the file name). The converter is
// then told to write into the private temporary folder instead.
struct OutputLocation {
    QString outputPath;
    QString outputFile;
    // After the conversion: what the converter said of the file. With a page
    // range, NoSuchPage also when the file has none of the chosen pages (its
    // text is gone).
    ConverterVerdict verdict = ConverterVerdict::Failed;
    // With a page range: the page number of each page the text holds, in order.
    QList<int> pageNumbers = {};
    // The file holds the converter's word boxes, not its text.
    bool wordBoxes = false;
    bool redirected() const { return outputPath != outputFile; }
};

// The output location for a PDF when nothing stands in the way: its text
// beside it, under its output path.
OutputLocation outputBeside(const QString& sourcePath);

// Decides the output location for a PDF, before its conversion; a redirected
// output goes into the work folder. An output path that another running
// conversion is about to write (`taken`) counts as an existing file.
OutputLocation planOutput(const QString& sourcePath, const QString& workFolder,
                          const QSet<QString>& taken = {});

struct Conversion {
    QString converterPath;
    QString workFolder; // where output is redirected to
    QString sourcePath;
    QString password;                                    // empty: none
    bool firstHundredPages = false;                      // the preview
    std::optional<core::PageRange> pages = std::nullopt; // only these pages of the file
    bool wordBoxes = false;                              // the words with their boxes, for the layout split

    bool operator==(const Conversion&) const = default;
};

// The output location of a conversion. Word boxes always go into the work
// folder: they are no text for the user to find beside the PDF.
OutputLocation planOutput(const Conversion& conversion, const QSet<QString>& taken = {});

// The converter's command line for a conversion into a planned location. It
// holds no password: the conversion's password, if any, is not used.
ConverterCommand commandFor(const Conversion& conversion, const OutputLocation& location);

// Starts a conversion into its planned location: by a converter worker when
// the workers serve the conversion's converter, and otherwise by the
// converter program. The password goes only to a worker, over its pipe, and
// only when `withPassword` is set.
std::unique_ptr<ConverterRun> startConversion(const Conversion& conversion, const OutputLocation& location,
                                              bool withPassword = false);

// Runs one conversion and returns where its text went (the file may be
// missing when the converter could not read the PDF) and, from its last run,
// what the converter said of the PDF. With a page range, the text holds only the
// chosen pages. A file is converted without a password first, as every file
// is, so an unprotected one costs no more. When the converter says it needs a
// password and one is given, a converter worker converts it again with that
// password. Without workers, qpdf decrypts it with that password, read on its
// standard input, into a copy in the work folder that only this user can read
// (PasswordNeeded when qpdf refuses the password), the converter converts the
// copy into the planned location, and the copy is deleted. No password is ever
// on a command line, in an environment or in a file.
// `taken`: output paths that conversions running ahead are writing.
OutputLocation convert(const Conversion& conversion, core::ProgressBar& bar, const QString& caption,
                       std::optional<Creep> creep = std::nullopt,
                       std::chrono::milliseconds pollInterval = std::chrono::milliseconds(100),
                       const QSet<QString>& taken = {});

} // namespace tabulark::extract
