#include "import/importrun.h"

#include "core/errorreport.h"
#include "core/phasetimes.h"
#include "core/titles.h"
#include "extract/conversion.h"
#include "extract/conversionsahead.h"
#include "extract/converterworkers.h"
#include "extract/pathtext.h"
#include "extract/provisioning.h"
#include "extract/textreading.h"
#include "extract/wordboxfile.h"
#include "import/availability.h"
#include "import/convertandjudge.h"
#include "import/directrows.h"
#include "import/handover.h"
#include "ocr/scannedpages.h"
#include "platform/files.h"
#include "platform/secretmemory.h"
#include "platform/tempfolder.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <optional>

namespace tabulark::import {

namespace {

using core::Procedure;
using platform::Failure;

// The step numbers of one walk over the list; the two modes run the same
// steps under different numbers.
struct WalkLines {
    int start, yield, position, read, caption, yieldAgain, converterPath, source;
    ConvertAndJudgeLines judging;
    int unreadable, splitNone, splitNoneString, splitNoneMarker, splitOther, splitSpace, splitSpaceString,
        splitComma, splitCommaString, splitCharacters, splitCharactersString, splitTab, splitTabString,
        append, deleteOutput, isProtected;
};

constexpr WalkLines kOneSheet{
    .start = 122,
    .yield = 124,
    .position = 126,
    .read = 128,
    .caption = 130,
    .yieldAgain = 132,
    .converterPath = 134,
    .source = 136,
    .judging =
        {
            .passwordCheck = 138,
            .passwordPrompt = 140,
            .passwordGiven = 142,
            .withPassword = 144,
            .withoutPassword = 146,
            .noPrompt = 148,
            .outcome = 150,
            .outputExists = 152,
            .readScans = 153,
            .judge = 154,
            .leaveOutFurniture = 155,
        },
    .unreadable = 156,
    .splitNone = 164,
    .splitNoneString = 166,
    .splitNoneMarker = 168,
    .splitOther = 170,
    .splitSpace = 172,
    .splitSpaceString = 174,
    .splitComma = 176,
    .splitCommaString = 178,
    .splitCharacters = 180,
    .splitCharactersString = 182,
    .splitTab = 184,
    .splitTabString = 186,
    .append = 188,
    .deleteOutput = 190,
    .isProtected = 192,
};
constexpr WalkLines kSheetPerFile{
    .start = 222,
    .yield = 224,
    .position = 226,
    .read = 228,
    .caption = 230,
    .yieldAgain = 232,
    .converterPath = 234,
    .source = 236,
    .judging =
        {
            .passwordCheck = 238,
            .passwordPrompt = 240,
            .passwordGiven = 242,
            .withPassword = 244,
            .withoutPassword = 246,
            .noPrompt = 248,
            .outcome = 250,
            .outputExists = 254,
            .readScans = 255,
            .judge = 256,
            .leaveOutFurniture = 257,
        },
    .unreadable = 258,
    .splitNone = 268,
    .splitNoneString = 270,
    .splitNoneMarker = 272,
    .splitOther = 274,
    .splitSpace = 276,
    .splitSpaceString = 278,
    .splitComma = 280,
    .splitCommaString = 282,
    .splitCharacters = 284,
    .splitCharactersString = 286,
    .splitTab = 288,
    .splitTabString = 290,
    .append = 292,
    .deleteOutput = 294,
    .isProtected = 326,
};

// How many files beyond the current one may have their text waiting, so that
// one long conversion does not keep the other cores idle.
constexpr int kMostFilesAhead = 64;

// Steps only the sheet-per-file walk has.
constexpr int kCurrentBecomesOutput = 252;
constexpr int kClearStaging = 260;
constexpr int kDeleteStagingAfterSheet = 324;

// The closing message's reason for a file whose text was not taken.
QString reportReason(const JudgedFile& judged) {
    switch (judged.verdict) {
    case FileVerdict::NoChosenPage:
        return kNoChosenPageReason;
    case FileVerdict::Damaged:
        return kDamagedReason;
    case FileVerdict::Unreadable:
        return kUnreadableReason;
    case FileVerdict::Oversized:
        return QStringLiteral("  - not read: %1.").arg(extract::describeExcess(*judged.excess));
    case FileVerdict::Readable:
    case FileVerdict::PasswordProtected:
        break;
    }
    return kProtectedReason;
}

QString textOfRow(filelist::FileList& list, int row) {
    if (row < 1 || row > list.rowCount())
        throw Failure(QStringLiteral("Invalid list row %1").arg(row));
    return list.rowText(row);
}

class Run {
public:
    Run(ImportHost& host)
        : m_host(host), m_list(host.fileList()), m_options(host.options()), m_bar(host.progressBar()),
          m_prompts(host.prompts()), m_run(m_prompts, core::location::startImport),
          m_passwords(host.knownPasswords()) {}
    // Nothing of the run stays in the work folder, where the user would never
    // look: not the unreadable text redirected there, nor the staging file of
    // a run the program's closing abandoned.
    ~Run() {
        platform::wipe(m_passwords);
        for (const QString& file : m_redirectedUnreadable)
            platform::forceDelete(file);
        if (!m_staging.isEmpty())
            platform::forceDelete(m_staging);
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    ImportOutcome go();

private:
    void walk(const WalkLines& lines, bool sheetPerFile);
    // The conversion of a row started ahead of its turn; none for rows that
    // must wait for their turn.
    std::optional<extract::Conversion> conversionAhead(int row, int count);
    // Moves the bar and caption on to the row; returns the row's PDF.
    QString announce(const WalkLines& lines, int row, int count);
    extract::Conversion conversionOf(const WalkLines& lines, const QString& current);
    // Converts the row's file, taking its conversion ahead where it may.
    ConvertListed converterFor(extract::ConversionsAhead& ahead, int row);
    // Reads the row's scanned pages, while later files' pages are read ahead.
    ReadScans scanReaderFor(extract::ConversionsAhead& ahead, int row);
    // Names a file whose text is not taken in the closing message.
    void tellNotRead(const WalkLines& lines, const JudgedFile& judged, const QString& reportName);
    // Names a listed file that does not exist, as it was given.
    void tellMissing(const QString& current);
    // Stages a readable file's rows with the chosen split, and removes its text.
    void stage(const WalkLines& lines, bool sheetPerFile, const QString& current, const JudgedFile& judged,
               const QString& reportName);
    // Where a file's rows go: laid out from word boxes or split from text,
    // into the rows the host reads directly (one sheet) or the staging file.
    bool appendRows(const extract::OutputLocation& location, const QString& current, bool sheetPerFile);
    void chooseSplit(const WalkLines& lines);
    // Hands the scanned pages of files converted ahead of `row` to the page
    // readers, so that they read on every core while earlier files wait.
    void readScansAhead(extract::ConversionsAhead& ahead, int row);

    ImportHost& m_host;
    filelist::FileList& m_list;
    core::ImportOptions& m_options;
    core::ProgressBar& m_bar;
    platform::Prompts& m_prompts;
    Procedure m_run;

    QString m_report;
    int m_unreadFiles = 0;
    QString m_staging;
    QStringList m_redirectedUnreadable;
    QString m_split;
    QString m_marker;
    TargetInstance m_target;
    // Read once, so that every row of the run has the same columns.
    bool m_sourceColumns = false;
    // How the cells read: the file name column stays text; in one sheet,
    // each file's rows are a section of their own.
    spreadsheet::CellReading m_reading;
    std::optional<core::PageRange> m_pages; // read once, like the columns
    // Tried on files that need a password; in memory only, wiped with the run.
    QStringList m_passwords;
    std::optional<ocr::ScannedPages> m_scannedPages; // when they are to be read
};

ImportOutcome Run::go() {
    if (m_run.test(102, [&] { return m_list.rowCount() == 0; })) {
        m_run.step(350, [&] {
            m_prompts.message(core::kShortTitle, QStringLiteral("No files added."), platform::Buttons::Ok,
                              platform::Icon::None);
        });
        return {};
    }
    // A range that cannot be read stops the run before anything is converted or written.
    if (const std::optional<QString> range = m_options.pageRange()) {
        const core::PageRange::Parsed parsed = core::PageRange::parse(*range);
        if (!parsed.range) {
            m_prompts.message(core::kShortTitle, core::refusedPageRange(parsed.problem),
                              platform::Buttons::Ok, platform::Icon::Warning);
            return {};
        }
        m_pages = parsed.range;
    }
    if (m_run.test(104, [&] { return askToCloseRunningSpreadsheet(m_prompts); }))
        return {};
    const DeliverWorkbook deliver = [this](spreadsheet::Application& instance) {
        m_host.deliverWorkbook(instance);
    };
    bool busy = m_run.step(106, [&] { m_host.busyState().enterBusy(); });
    m_run.step(110, [&] { m_report.clear(); });
    m_run.step(112, [&] { m_staging = m_host.workFolder() + QStringLiteral("/1.txt"); });
    m_run.step(114, [&] { platform::deleteFileQuietly(m_staging); });
    m_sourceColumns = m_options.sourceColumns();
    if (m_sourceColumns)
        m_reading.textColumns = {true};
    m_reading.values = m_options.valueFormats();
    if (m_options.readScannedPages())
        m_scannedPages.emplace(std::max(1, m_host.conversionsAtOnce()), m_options.ocrLanguages());

    if (m_run.test(116, [&] { return m_options.oneSheet(); })) {
        walk(kOneSheet, false);
        DirectRows* direct = m_host.directRows();
        if (m_run.test(196,
                       [&] { return direct ? direct->anyAppended() : platform::fileExists(m_staging); })) {
            if (direct)
                oneSheetHandOver(m_run, direct->take(), m_staging, deliver);
            else
                oneSheetHandOver(m_run, m_staging, deliver, m_reading);
            m_run.step(220, [&] { platform::deleteFileQuietly(m_staging); });
        }
    } else {
        walk(kSheetPerFile, true);
        finalShowing(m_run, m_target, deliver);
    }

    if (m_run.test(334, [&] { return !m_report.trimmed().isEmpty(); }))
        m_run.step(
            336, [&] { m_report = QStringLiteral("\r\nThe following files could not be read:") + m_report; });
    m_run.step(338, [&] {
        if (busy)
            m_host.busyState().leaveBusy();
        busy = false;
    });
    m_run.step(340, [&] { m_bar.setPosition(0); });
    m_run.step(342, [&] { m_bar.setCaption(core::kIdleCaption); });
    m_run.step(348, [&] {
        m_prompts.message(core::kShortTitle, kDone + m_report, platform::Buttons::Ok, platform::Icon::None);
    });
    return {m_unreadFiles};
}

void Run::walk(const WalkLines& lines, bool sheetPerFile) {
    int count = 0;
    m_run.step(lines.start, [&] { count = m_list.rowCount(); });
    // The next files convert ahead while this one is worked on; their results
    // are taken strictly in list order.
    const int atOnce = std::max(1, m_host.conversionsAtOnce());
    extract::ConversionsAhead ahead(atOnce, atOnce > 1 ? kMostFilesAhead : 0,
                                    [&](int row) { return conversionAhead(row, count); });
    // Pages being read take their cores from conversions ahead.
    if (m_scannedPages)
        ahead.countAlsoRunning([this] { return m_scannedPages->pagesBeingRead(); });
    for (int i = 1; i <= count; ++i) {
        const QString current = announce(lines, i, count);
        if (m_host.tellsMissingFiles() && !platform::fileExists(current)) {
            ahead.discard(i);
            tellMissing(current);
            continue;
        }
        extract::Conversion conversion = conversionOf(lines, current);
        // A password typed for this file alone is held nowhere else.
        const auto forgetPassword = qScopeGuard([&] { platform::wipe(conversion.password); });
        const JudgedFile judged = convertAndJudge({.procedure = m_run,
                                                   .lines = lines.judging,
                                                   .options = m_options,
                                                   .passwords = m_passwords,
                                                   .convert = converterFor(ahead, i),
                                                   .readScans = scanReaderFor(ahead, i)},
                                                  conversion);
        // Report lines name the file by its path without extension, or, in
        // sheet-per-file mode, by its output path, which also names its sheet.
        QString reportName = extract::withoutExtension(current);
        if (sheetPerFile)
            m_run.step(kCurrentBecomesOutput, [&] { reportName = judged.location.outputPath; });
        if (judged.verdict != FileVerdict::Readable) {
            tellNotRead(lines, judged, reportName);
            continue;
        }
        stage(lines, sheetPerFile, current, judged, reportName);
        if (sheetPerFile) {
            perFileHandOver(m_run, m_staging, extract::fileNameOfPath(reportName), m_target, m_reading);
            m_run.step(kDeleteStagingAfterSheet, [&] { platform::deleteFileQuietly(m_staging); });
        }
    }
}

std::optional<extract::Conversion> Run::conversionAhead(int row, int count) {
    try {
        // Files convert ahead only while no password is asked first, so that
        // every prompt still comes just before its own file's conversion.
        if (row > count || (m_options.promptForPassword() && !m_options.askPasswordOnlyWhenNeeded()))
            return std::nullopt;
        const QString workFolder = m_host.workFolder();
        return extract::Conversion{.converterPath = extract::converterPath(workFolder),
                                   .workFolder = workFolder,
                                   .sourcePath = textOfRow(m_list, row),
                                   .password = {},
                                   .pages = m_pages,
                                   .wordBoxes = m_options.splitAsLaidOut()};
    } catch (const Failure&) {
        return std::nullopt; // the file's own turn meets and reports the failure
    }
}

QString Run::announce(const WalkLines& lines, int row, int count) {
    m_run.step(lines.yield, [&] { m_host.letEventsRun(); });
    m_run.step(lines.position, [&] {
        const int rows = m_list.rowCount();
        if (rows == 0)
            throw Failure(QStringLiteral("Division by zero"));
        m_bar.setPosition(double(row) / rows * 100);
    });
    QString current;
    m_run.step(lines.read, [&] { current = textOfRow(m_list, row); });
    m_run.step(lines.caption, [&] {
        m_host.fileStarting(row, count);
        m_bar.setCaption(QStringLiteral("Processing: ") + extract::fileNameOfPath(current));
    });
    m_run.step(lines.yieldAgain, [&] { m_host.letEventsRun(); });
    return current;
}

extract::Conversion Run::conversionOf(const WalkLines& lines, const QString& current) {
    extract::Conversion conversion;
    m_run.step(lines.converterPath, [&] {
        conversion.workFolder = m_host.workFolder();
        conversion.converterPath = extract::converterPath(conversion.workFolder);
    });
    conversion.pages = m_pages;
    m_run.step(lines.source, [&] {
        conversion.sourcePath = current;
        conversion.wordBoxes = m_options.splitAsLaidOut();
    });
    return conversion;
}

ConvertListed Run::converterFor(extract::ConversionsAhead& ahead, int row) {
    return [this, &ahead, row](const extract::Conversion& conversion, bool mayUseAhead) {
        const core::PhaseScope waiting(core::Phase::WaitingForConversions);
        const extract::Creep creep{extract::roundHalfEven(m_bar.position()), m_list.rowCount()};
        if (mayUseAhead) {
            ahead.reach(row);
            if (ahead.matches(row, conversion))
                return ahead.finish(row, m_bar, m_bar.caption(), creep);
        }
        ahead.discard(row);
        return extract::convert(conversion, m_bar, m_bar.caption(), creep, std::chrono::milliseconds(100),
                                ahead.takenOutputs());
    };
}

ReadScans Run::scanReaderFor(extract::ConversionsAhead& ahead, int row) {
    if (!m_scannedPages)
        return {};
    return
        [this, &ahead, row](const extract::Conversion& conversion, const extract::OutputLocation& location) {
            readScansAhead(ahead, row);
            m_scannedPages->read(
                row,
                {conversion.sourcePath, conversion.password, location.outputFile, location.pageNumbers,
                 location.wordBoxes},
                m_bar, [&](int page, int pages) { m_host.scannedPageStarting(page, pages); },
                [&] { readScansAhead(ahead, row); });
        };
}

void Run::tellNotRead(const WalkLines& lines, const JudgedFile& judged, const QString& reportName) {
    const bool unreadable = judged.verdict == FileVerdict::Unreadable;
    m_run.step(unreadable ? lines.unreadable : lines.isProtected, [&] {
        m_report += QStringLiteral("\r\n") + reportName + reportReason(judged);
        ++m_unreadFiles;
    });
    // Text beside the PDF stays for the user to view; text the run put in its
    // work folder goes with the run.
    if (unreadable && judged.location.redirected())
        m_redirectedUnreadable << judged.location.outputFile;
}

void Run::tellMissing(const QString& current) {
    m_report += QStringLiteral("\r\n") + current + kNoSuchFileReason;
    ++m_unreadFiles;
}

void Run::stage(const WalkLines& lines, bool sheetPerFile, const QString& current, const JudgedFile& judged,
                const QString& reportName) {
    const QString& outputFile = judged.location.outputFile;
    // Until it is staged and deleted, the converter's text beside the PDF
    // is the run's own: the program's closing meanwhile takes it along.
    try {
        if (sheetPerFile)
            m_run.step(kClearStaging, [&] { platform::deleteFileQuietly(m_staging); });
        chooseSplit(lines);
        m_run.step(lines.append, [&] {
            const core::PhaseScope staging(core::Phase::Staging);
            if (!appendRows(judged.location, current, sheetPerFile))
                m_report += QStringLiteral("\r\n") + reportName + kNotCopiedReason;
        });
        m_run.step(lines.deleteOutput, [&] { platform::deleteFileQuietly(outputFile); });
    } catch (const platform::Abandoned&) {
        platform::forceDelete(outputFile);
        throw;
    }
}

bool Run::appendRows(const extract::OutputLocation& location, const QString& current, bool sheetPerFile) {
    std::optional<extract::SourceCells> source;
    if (m_sourceColumns)
        source = extract::SourceCells{extract::fileNameOfPath(current), kColumnMarker, location.pageNumbers};
    // Word boxes are laid out in columns whatever option is chosen by now.
    const bool tablesOnly = m_options.tablesOnly();
    if (DirectRows* direct = sheetPerFile ? nullptr : m_host.directRows())
        return location.wordBoxes
                   ? direct->appendLaidOut(m_prompts, location.outputFile, source, m_reading, tablesOnly)
                   : direct->append(m_prompts, location.outputFile, m_split, m_marker, source, m_reading);
    const bool appended =
        location.wordBoxes
            ? extract::appendLaidOut(m_prompts, m_staging, location.outputFile, kColumnMarker, source,
                                     tablesOnly)
            : extract::appendSplitText(m_prompts, m_staging, location.outputFile, m_split, m_marker, source);
    if (!sheetPerFile)
        m_reading.sectionEnds.push_back(QFileInfo(m_staging).size());
    return appended;
}

void Run::chooseSplit(const WalkLines& lines) {
    if (m_run.test(lines.splitNone, [&] { return m_options.doNotFormat(); })) {
        m_run.step(lines.splitNoneString, [&] { m_split.clear(); });
        m_run.step(lines.splitNoneMarker, [&] { m_marker.clear(); });
        return;
    }
    m_run.step(lines.splitOther, [&] { m_marker = kColumnMarker; });
    // No split option selected keeps the split string of the previous file.
    if (m_run.test(lines.splitSpace, [&] { return m_options.splitBySpace(); }))
        m_run.step(lines.splitSpaceString, [&] { m_split = QStringLiteral(" "); });
    else if (m_run.test(lines.splitComma, [&] { return m_options.splitByComma(); }))
        m_run.step(lines.splitCommaString, [&] { m_split = QStringLiteral(","); });
    else if (m_run.test(lines.splitCharacters, [&] { return m_options.splitByCharacters(); }))
        m_run.step(lines.splitCharactersString, [&] { m_split = m_options.splitCharacters(); });
    else if (m_run.test(lines.splitTab, [&] { return m_options.splitByTab(); }))
        m_run.step(lines.splitTabString, [&] { m_split = QStringLiteral("\t"); });
}

void Run::readScansAhead(extract::ConversionsAhead& ahead, int row) {
    ahead.reach(row); // a page read may have left a core to a conversion
    for (int later = row + 1; later <= row + kMostFilesAhead; ++later) {
        if (m_scannedPages->handedOver(later))
            continue;
        const std::optional<extract::ConversionsAhead::Ended> ended = ahead.ended(later);
        // Text past the limits of what is read is left for its turn, which tells of it.
        if (ended && platform::fileExists(ended->location.outputFile) &&
            !extract::outputExcess(ended->location.outputFile, ended->location.wordBoxes))
            m_scannedPages->readAhead(later, {ended->conversion.sourcePath, ended->conversion.password,
                                              ended->location.outputFile, ended->location.pageNumbers,
                                              ended->location.wordBoxes});
    }
}

} // namespace

ImportOutcome ImportRun::start() {
    const core::ExclusiveOperation::Claim claim(m_exclusive);
    if (!claim.acquired())
        return {};
    // Idle converter workers end with the run: a window left open holds none,
    // and the batch counts their time among its own.
    const auto endWorkers = qScopeGuard([] { extract::ConverterWorkers::endSharedIdle(); });
    return Run(m_host).go();
}

} // namespace tabulark::import
