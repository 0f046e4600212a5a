#include "extract/preview.h"

#include "core/errorreport.h"
#include "extract/conversion.h"
#include "extract/passwordonneed.h"
#include "extract/passwordprompt.h"
#include "extract/pathtext.h"
#include "extract/provisioning.h"
#include "extract/textreading.h"
#include "extract/wordboxes.h"
#include "platform/events.h"
#include "platform/failure.h"
#include "platform/files.h"

#include <optional>

namespace tabulark::extract {

namespace {

// Reading scanned pages, between finding the text and judging it.
constexpr int kReadScans = 123;

// The converter's text lines, each with its page.
std::vector<LaidOutLine> textLines(platform::Prompts& prompts, const QString& path,
                                   const QList<int>& pageNumbers) {
    std::vector<LaidOutLine> lines;
    PageCounter pages(pageNumbers);
    for (const QString& line : readTextFileLines(prompts, path))
        lines.push_back({pages.pageOf(line.toUtf8()), line});
    return lines;
}

} // namespace

void Preview::showSelected() {
    const core::ExclusiveOperation::Claim claim(m_exclusive);
    if (!claim.acquired())
        return;
    core::Procedure click(m_parts.prompts, core::location::preview);
    if (click.test(100, [&] { return m_parts.fileList.rowCount() == 0; }))
        return;
    // A click beside the rows selects nothing; there is nothing to show then.
    const std::optional<int> row = m_parts.fileList.currentRow();
    if (!row)
        return;

    // With a page range the pane shows the chosen pages, as the import takes them.
    std::optional<core::PageRange> pages;
    if (const std::optional<QString> range = m_parts.options.pageRange()) {
        const core::PageRange::Parsed parsed = core::PageRange::parse(*range);
        if (!parsed.range) {
            m_shownFile.clear();
            m_parts.pane.clearRows();
            m_parts.pane.addRow(core::refusedPageRange(parsed.problem));
            return;
        }
        pages = parsed.range;
    }

    bool busy = click.step(102, [&] { m_parts.busyState.enterBusy(); });
    click.step(104, [&] { m_parts.pane.clearRows(); });
    Conversion conversion;
    conversion.pages = pages;
    conversion.firstHundredPages = !pages;
    click.step(106, [&] {
        conversion.workFolder = m_parts.workFolder();
        conversion.converterPath = converterPath(conversion.workFolder);
    });
    m_shownFile.clear();
    click.step(108, [&] { conversion.sourcePath = m_parts.fileList.rowText(*row); });
    conversion.wordBoxes = m_parts.options.splitAsLaidOut();
    m_shownFile = conversion.sourcePath;
    // Where the text is unless the conversion plans it elsewhere.
    OutputLocation location = outputBeside(conversion.sourcePath);
    auto convert = [&] { location = extract::convert(conversion, m_parts.progressBar, QString()); };
    const bool prompting = click.test(110, [&] { return m_parts.options.promptForPassword(); });
    if (prompting && m_parts.options.askPasswordOnlyWhenNeeded()) {
        click.step(112, [&] {
            location = convertAskingOnNeed(conversion.sourcePath, m_passwords, m_parts.prompts,
                                           [&](const QString& password) {
                                               conversion.password = password;
                                               convert();
                                               return location;
                                           });
        });
    } else if (prompting) {
        click.step(112, [&] { conversion.password = askPassword(m_parts.prompts, conversion.sourcePath); });
        if (click.test(114, [&] { return !conversion.password.isEmpty(); }))
            click.step(116, convert);
        else
            click.step(118, convert);
    } else {
        click.step(120, convert);
    }

    QString outputFile;
    QString displayName;
    QString missingReason = QStringLiteral(" can not be read by this software - password protected.");
    click.step(122, [&] {
        outputFile = location.outputFile;
        if (location.noChosenPage)
            missingReason =
                QStringLiteral(" can not be read by this software - none of the chosen pages exists.");
        else if (location.damaged)
            missingReason = QStringLiteral(" can not be read by this software - damaged or not a PDF file.");
        displayName = withoutExtension(fileNameOfPath(location.outputPath));
    });

    if (m_parts.readScannedPages && m_parts.options.readScannedPages() && platform::fileExists(outputFile))
        click.step(kReadScans, [&] {
            try {
                m_parts.readScannedPages(conversion, location, m_parts.progressBar);
            } catch (const platform::Failure& failure) {
                m_parts.pane.addRow(failure.description()); // the text as converted is judged and shown still
            }
        });
    if (!click.test(124, [&] { return platform::fileExists(outputFile); })) {
        click.step(144,
                   [&] { m_parts.pane.addRow(QStringLiteral("The file ") + displayName + missingReason); });
    } else if (click.test(126, [&] {
                   return location.wordBoxes ? wordBoxesUnreadable(m_parts.prompts, outputFile)
                                             : textIsUnreadable(m_parts.prompts, outputFile);
               })) {
        click.step(140, [&] {
            m_parts.pane.addRow(
                QStringLiteral("The file ") + displayName +
                QStringLiteral(" can not be read by this software - text unreadable. Please view the "
                               "file yourself to see if it is really a scanned image of text and "
                               "not proper PDF text."));
        });
        click.step(142, [&] { platform::deleteFileQuietly(outputFile); });
    } else {
        std::vector<LaidOutLine> lines;
        click.step(128, [&] {
            lines = location.wordBoxes ? laidOutPreview(m_parts.prompts, outputFile, kPreviewRows)
                                       : textLines(m_parts.prompts, outputFile, location.pageNumbers);
        });
        const bool sourceColumns = m_parts.options.sourceColumns();
        const QString fileName = fileNameOfPath(conversion.sourcePath);
        for (size_t i = 0; i < lines.size() && i < size_t(kPreviewRows); ++i) {
            click.step(134, [] { platform::letEventsRun(); });
            click.step(136, [&] {
                if (sourceColumns)
                    m_parts.pane.addSourceRow(fileName, lines[i].page, lines[i].text);
                else
                    m_parts.pane.addRow(lines[i].text);
            });
        }
        click.step(142, [&] { platform::deleteFileQuietly(outputFile); });
    }
    click.step(146, [&] {
        if (busy)
            m_parts.busyState.leaveBusy();
        busy = false;
    });
}

void Preview::clearIfFileLeft() {
    if (m_shownFile.isEmpty())
        return;
    for (int row = 1; row <= m_parts.fileList.rowCount(); ++row)
        if (m_parts.fileList.rowText(row) == m_shownFile)
            return;
    m_parts.pane.clearRows();
    m_shownFile.clear();
}

} // namespace tabulark::extract
