#include "import/preview.h"

#include "core/errorreport.h"
#include "extract/conversion.h"
#include "extract/pathtext.h"
#include "extract/provisioning.h"
#include "extract/textreading.h"
#include "extract/wordboxfile.h"
#include "import/convertandjudge.h"
#include "platform/events.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/secretmemory.h"

#include <optional>

namespace tabulark::import {

namespace {

using extract::LaidOutLine;

// The preview's steps of converting and judging the selected file.
constexpr ConvertAndJudgeLines kPreviewLines{
    .passwordCheck = 110,
    .passwordPrompt = 112,
    .passwordGiven = 114,
    .withPassword = 116,
    .withoutPassword = 118,
    .noPrompt = 120,
    .outcome = 122,
    .outputExists = 124,
    .readScans = 123,
    .judge = 126,
    .leaveOutFurniture = 125,
};

// Why a file shows no text, after its name.
QString reasonShown(const JudgedFile& judged) {
    const QString cannot = QStringLiteral(" can not be read by this software - ");
    switch (judged.verdict) {
    case FileVerdict::NoChosenPage:
        return cannot + QStringLiteral("none of the chosen pages exists.");
    case FileVerdict::Damaged:
        return cannot + QStringLiteral("damaged or not a PDF file.");
    case FileVerdict::Unreadable:
        return cannot + QStringLiteral("text unreadable. Please view the file yourself to see if it is "
                                       "really a scanned image of text and not proper PDF text.");
    case FileVerdict::Oversized:
        return cannot + extract::describeExcess(*judged.excess) + QLatin1Char('.');
    case FileVerdict::Readable:
    case FileVerdict::PasswordProtected:
        break;
    }
    return cannot + QStringLiteral("password protected.");
}

// The first `most` lines of the converter's text, each with its page; the
// rest of the text, which the pane does not show, is not read.
std::vector<LaidOutLine> textLines(platform::Prompts& prompts, const QString& path,
                                   const QList<int>& pageNumbers, int most) {
    std::vector<LaidOutLine> lines;
    extract::PageCounter pages(pageNumbers);
    extract::readTextLines(prompts, path, [&](const QString& line) {
        lines.push_back({pages.pageOf(line.toUtf8()), line});
        return int(lines.size()) < most;
    });
    return lines;
}

} // namespace

Preview::~Preview() {
    platform::wipe(m_passwords);
}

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
    extract::Conversion conversion;
    conversion.pages = pages;
    conversion.firstHundredPages = !pages;
    click.step(106, [&] {
        conversion.workFolder = m_parts.workFolder();
        conversion.converterPath = extract::converterPath(conversion.workFolder);
    });
    m_shownFile.clear();
    click.step(108, [&] { conversion.sourcePath = m_parts.fileList.rowText(*row); });
    conversion.wordBoxes = m_parts.options.splitAsLaidOut();
    m_shownFile = conversion.sourcePath;

    ConvertAndJudge parts{.procedure = click,
                          .lines = kPreviewLines,
                          .options = m_parts.options,
                          .passwords = m_passwords,
                          .convert = [&](const extract::Conversion& listed, bool) {
                              return extract::convert(listed, m_parts.progressBar, QString());
                          }};
    if (m_parts.readScannedPages && m_parts.options.readScannedPages())
        parts.readScans = [&](const extract::Conversion& converted, const extract::OutputLocation& location) {
            try {
                m_parts.readScannedPages(converted, location, m_parts.progressBar);
            } catch (const platform::Failure& failure) {
                m_parts.pane.addRow(failure.description()); // the text as converted is judged and shown still
            }
        };
    const JudgedFile judged = convertAndJudge(parts, conversion);
    const QString& outputFile = judged.location.outputFile;
    const QString displayName =
        extract::withoutExtension(extract::fileNameOfPath(judged.location.outputPath));

    if (judged.verdict == FileVerdict::Readable) {
        std::vector<LaidOutLine> lines;
        click.step(128, [&] {
            lines = judged.location.wordBoxes
                        ? extract::laidOutPreview(m_parts.prompts, outputFile, kPreviewRows,
                                                  m_parts.options.tablesOnly())
                        : textLines(m_parts.prompts, outputFile, judged.location.pageNumbers, kPreviewRows);
        });
        const bool sourceColumns = m_parts.options.sourceColumns();
        const QString fileName = extract::fileNameOfPath(conversion.sourcePath);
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
    } else if (judged.verdict == FileVerdict::Unreadable) {
        click.step(140, [&] {
            m_parts.pane.addRow(QStringLiteral("The file ") + displayName + reasonShown(judged));
        });
        click.step(142, [&] { platform::deleteFileQuietly(outputFile); });
    } else {
        click.step(144, [&] {
            m_parts.pane.addRow(QStringLiteral("The file ") + displayName + reasonShown(judged));
        });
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

} // namespace tabulark::import
