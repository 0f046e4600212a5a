/*
 * Asks for PDF files with the open-files prompt and appends each chosen path to the file list,
 * every action run as a numbered step of the procedure's error report.
 */
#include "filelist/addfiles.h"

#include "core/errorreport.h"
#include "core/titles.h"
#include "filelist/paths.h"

namespace tabulark::filelist {

void addPdfFiles(FileList& list, platform::Prompts& prompts) {
    core::Procedure p(prompts, core::location::addPdfFiles);
    platform::OpenFilesRequest request;
    request.title = QStringLiteral("Add File(s) - Use Ctrl & Shift to select multiple files");
    request.filters = {QStringLiteral("PDF Files (*.pdf)"), QStringLiteral("All Files (*.*)")};

    QString result;
    bool tooMany = false;
    p.step(108, [&] {
        try {
            result = prompts.openFiles(request);
        } catch (const platform::BufferTooSmall&) {
            // A selection too long for the prompt's buffer throws; the user is pointed to the Add
            // All button instead.
            tooMany = true;
        }
    });
    if (tooMany) {
        prompts.message(core::kShortTitle,
                        QStringLiteral("You've selected too many files to add.\r\r"
                                       "Please try adding via the \"Add All\" button."),
                        platform::Buttons::Ok, platform::Icon::None);
        return;
    }
    // An empty result ends the procedure with nothing added.
    if (p.test(110, [&] { return result.isEmpty(); }))
        return;

    // One file comes back as its path; several as the folder, then each name after a NUL.
    const QStringList parts = result.split(QChar(u'\0'));
    // A single part is already the full path of the one file.
    if (parts.size() == 1) {
        p.step(118, [&] { list.appendRow(parts.front()); });
        return;
    }
    // Part 0 is the folder: a result of the folder, then "a.pdf" and "b.pdf", each after a NUL,
    // splits into three parts and adds two paths.
    for (qsizetype i = 1; i < parts.size(); ++i)
        p.step(132, [&] { list.appendRow(joinPath(parts.front(), parts[i])); });
}

} // namespace tabulark::filelist
