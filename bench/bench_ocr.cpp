// OCR of scanned pages: tabulark-batch --ocr against the two things users do
// without it, on a corpus generated here of pages whose text is known:
//  - ocrmypdf --skip-text, then pdftotext on its output;
//  - pdftoppm -r 300 and the tesseract program page by page, two pages at
//    once with OMP_THREAD_LIMIT=1.
// The corpus: pages of prose and a table, drawn at 200 and 300 dpi, grey and
// black-and-white, slightly skewed with noise, JPEG-compressed, one page
// turned 90 degrees, and a file mixing a text page with a scanned one.
// Prints the character and word error rates (edit distance, white space
// normalised) and pages per second of each, and whether the goals are met.
#include "pdfwriter.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

using tabulark::pdfgen::Page;
using tabulark::pdfgen::Scan;
using PdfPage = std::variant<Page, Scan>;

// The program run as Tabulark's side, taken from the TABULARK_BATCH_PROGRAM string given at build
// time.
const QString kBatch = QStringLiteral(TABULARK_BATCH_PROGRAM);

// One page's text: a heading, prose and a table, from a fixed seed.
QStringList pageText(int number) {
    // Table rows draw their item from only the first twelve words (bounded(12)), so the, of, and
    // and the others after them appear only in prose.
    static const QStringList words = {
        QStringLiteral("lantern"), QStringLiteral("harbour"), QStringLiteral("invoice"),
        QStringLiteral("brass"),   QStringLiteral("storm"),   QStringLiteral("delivery"),
        QStringLiteral("quarter"), QStringLiteral("glass"),   QStringLiteral("supplier"),
        QStringLiteral("order"),   QStringLiteral("payment"), QStringLiteral("workshop"),
        QStringLiteral("the"),     QStringLiteral("of"),      QStringLiteral("and"),
        QStringLiteral("within"),  QStringLiteral("season"),  QStringLiteral("account"),
        QStringLiteral("balance"), QStringLiteral("total")};
    // Seeded from the page number, so page n gets the same text on every run and both programs are
    // scored against identical references.
    QRandomGenerator random(quint32(1000 + number));
    // Each page has 18 lines: this heading, eight nine-word sentences, the table header and eight
    // rows. The account number is 40 followed by four digits from 1000 to 9998, since bounded's
    // upper end is exclusive.
    QStringList lines = {
        QStringLiteral("Statement %1 for account 40%2").arg(number).arg(random.bounded(1000, 9999))};
    for (int line = 0; line < 8; ++line) {
        QStringList sentence;
        for (int word = 0; word < 9; ++word)
            sentence << words[random.bounded(int(words.size()))];
        // Capitalises the sentence's first letter in place; front() gives a modifiable reference
        // into the list.
        sentence.front()[0] = sentence.front()[0].toUpper();
        lines << sentence.join(QLatin1Char(' ')) + QLatin1Char('.');
    }
    lines << QStringLiteral("Code Item Quantity Price");
    // Each row has four space-separated cells, such as "L-417 brass 12 37.58", which drawn()
    // recognises by the "L-" prefix and splits back into columns.
    for (int row = 0; row < 8; ++row)
        lines << QStringLiteral("L-%1 %2 %3 %4.%5")
                     .arg(random.bounded(100, 999))
                     .arg(words[random.bounded(12)])
                     .arg(random.bounded(1, 99))
                     .arg(random.bounded(1, 500))
                     .arg(random.bounded(10, 99));
    return lines;
}

// The page drawn as a scanner would, at `dpi`, 11-point text; table cells at fixed columns.
QImage drawn(const QStringList& lines, int dpi) {
    // Letter size in pixels: 2550 by 3300 at 300 dpi, 1700 by 2200 at 200 dpi.
    QImage image(int(8.5 * dpi), 11 * dpi, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("Liberation Sans"));
    // Eleven points at 72 points per inch; at 300 dpi, 3300 / 72 truncates to 45 pixels.
    font.setPixelSize(11 * dpi / 72);
    painter.setFont(font);
    // An 18-point line pitch is 75 pixels at 300 dpi. The first baseline sits one inch plus one
    // line down, and 18 lines end near 1650 pixels, well inside the page.
    const int step = 18 * dpi / 72;
    int y = dpi + step;
    for (const QString& line : lines) {
        const QStringList cells = line.split(QLatin1Char(' '));
        // Only the table header and rows are split into cells. Each cell starts one and a half
        // inches after the one before, from a one-inch margin, at 1, 2.5, 4 and 5.5 inches, so the
        // columns line up as a table instead of running on as prose.
        if (line.startsWith(QLatin1String("L-")) || line.startsWith(QLatin1String("Code "))) {
            for (qsizetype c = 0; c < cells.size(); ++c)
                painter.drawText(dpi + int(c) * dpi * 3 / 2, y, cells[c]);
        } else {
            painter.drawText(dpi, y, line);
        }
        y += step;
    }
    return image;
}

// Takes the image by value and rewrites the copy, one byte per pixel, which holds because drawn()
// makes Format_Grayscale8. Pixels darker than 160 become 0 and the rest 255; the format stays
// greyscale.
QImage blackAndWhite(QImage image) {
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            row[x] = row[x] < 160 ? 0 : 255;
    }
    return image;
}

QImage skewedWithNoise(const QImage& image) {
    QImage out(image.size(), QImage::Format_Grayscale8);
    out.fill(Qt::white);
    {
        // Turns the page 0.7 degrees about its centre; the corners that the turned page no longer
        // covers keep the white fill. The painter lives in its own block so that it has finished
        // before scanLine writes pixels below.
        QPainter painter(&out);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(image.width() / 2.0, image.height() / 2.0);
        painter.rotate(0.7);
        painter.translate(-image.width() / 2.0, -image.height() / 2.0);
        painter.drawImage(0, 0, image);
    }
    // A fixed seed gives the same noise on every run. One pixel in 200 is set to a random grey,
    // e.g. 2550 × 3300 / 200 = 42075 pixels at 300 dpi; a pixel may be hit twice.
    QRandomGenerator random(7);
    for (int i = 0; i < out.width() * out.height() / 200; ++i)
        out.scanLine(random.bounded(out.height()))[random.bounded(out.width())] = uchar(random.bounded(256));
    return out;
}

// A quality of zero or less (the default) stores raw greyscale bytes. A positive quality stores
// JPEG at that quality, as jpeg.pdf does with 40.
Scan scanOf(const QImage& image, int dpi, int jpegQuality = -1) {
    Scan scan{image.width(), image.height(), {}, jpegQuality > 0, dpi};
    if (scan.jpeg) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", jpegQuality);
        scan.data = buffer.data().toStdString();
    } else {
        // Copies width bytes per row rather than the whole buffer because QImage pads each scan
        // line to a multiple of four bytes: a 2550-pixel row takes 2552 bytes, and copying the
        // padding would shift every later row.
        for (int y = 0; y < image.height(); ++y)
            scan.data.append(reinterpret_cast<const char*>(image.constScanLine(y)), size_t(image.width()));
    }
    return scan;
}

Page textPage(const QStringList& lines) {
    Page page;
    for (const QString& line : lines)
        page.push_back(line.toStdString());
    return page;
}

// One PDF as scored: its name within the folder, its expected text, and its page count for pages
// per second.
struct CorpusFile {
    QString name;
    QString reference; // the known text of all its pages
    int pages = 0;
};

// Writes each PDF into folder and returns them in the order written; scoring looks up each file's
// text by its name.
std::vector<CorpusFile> writeCorpus(const QString& folder) {
    std::vector<CorpusFile> files;
    // Shared by every file, so each page in the corpus gets its own number, and so its own text: 1
    // to 10 across the seven files.
    int next = 1;
    auto add = [&](const QString& name,
                   const std::vector<std::function<PdfPage(const QStringList&)>>& makers) {
        // One maker per page, so the page count is the number of makers.
        CorpusFile file{name, {}, int(makers.size())};
        std::vector<PdfPage> pages;
        for (const auto& make : makers) {
            const QStringList text = pageText(next++);
            // Pages are joined with newlines; scoring collapses white space, so the separators
            // only need to keep words apart.
            file.reference += text.join(QLatin1Char('\n')) + QLatin1Char('\n');
            pages.push_back(make(text));
        }
        tabulark::pdfgen::writeMixedPdf(QFile::encodeName(folder + QLatin1Char('/') + name).toStdString(),
                                        pages);
        files.push_back(file);
    };
    // Makes a maker for a plain grey scan at the given dpi, reused for the two-page files and for
    // the scanned half of mixed.pdf.
    const auto grey = [](int dpi) {
        return [dpi](const QStringList& t) -> PdfPage { return scanOf(drawn(t, dpi), dpi); };
    };
    add(QStringLiteral("grey300.pdf"), {grey(300), grey(300)});
    add(QStringLiteral("grey200.pdf"), {grey(200), grey(200)});
    add(QStringLiteral("bw300.pdf"),
        {[](const QStringList& t) -> PdfPage { return scanOf(blackAndWhite(drawn(t, 300)), 300); }});
    add(QStringLiteral("skewed.pdf"),
        {[](const QStringList& t) -> PdfPage { return scanOf(skewedWithNoise(drawn(t, 300)), 300); }});
    add(QStringLiteral("jpeg.pdf"),
        {[](const QStringList& t) -> PdfPage { return scanOf(drawn(t, 200), 200, 40); }});
    add(QStringLiteral("turned.pdf"), {[](const QStringList& t) -> PdfPage {
            // The turned page is 3300 by 2550. It is converted to Grayscale8 so that scanOf's
            // one-byte-per-pixel copy holds whatever format transformed returns.
            return scanOf(
                drawn(t, 300).transformed(QTransform().rotate(90)).convertToFormat(QImage::Format_Grayscale8),
                300);
        }});
    // Page one is real PDF text and page two a scan, so one file holds both kinds.
    add(QStringLiteral("mixed.pdf"),
        {[](const QStringList& t) -> PdfPage { return textPage(t); }, grey(300)});
    return files;
}

// White space runs, newlines included, collapse to one space first, so no token is empty.
QStringList tokens(const QString& text) {
    return text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Levenshtein distance between two sequences.
template <typename Sequence> qsizetype distance(const Sequence& a, const Sequence& b) {
    // Keeps only two rows of the table, so memory grows with b alone. Works on strings
    // (characters) and string lists (words); e.g. "kitten" against "sitting" gives 3: two
    // substitutions and one insertion.
    std::vector<qsizetype> previous(size_t(b.size()) + 1), current(size_t(b.size()) + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        previous[size_t(j)] = j;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (qsizetype j = 1; j <= b.size(); ++j)
            current[size_t(j)] = std::min({previous[size_t(j)] + 1, current[size_t(j - 1)] + 1,
                                           previous[size_t(j - 1)] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        // After the swap, previous holds the row just computed, which is why the result is read
        // from previous.
        std::swap(previous, current);
    }
    return previous[size_t(b.size())];
}

struct Figures {
    QString name;
    double seconds = 0;
    double cer = 0;
    double wer = 0;
    int pages = 0;
    QStringList perFile; // each file's character error rate
};

// Pools the errors over all files before dividing, so longer files weigh more: 10 errors in 1000
// characters and 40 in 500 give 50 / 1500 = 0.033, not 0.045, the mean of the two files' rates.
Figures score(const QString& name, double seconds, const std::vector<CorpusFile>& files,
              const std::map<QString, QString>& texts) {
    qsizetype characters = 0, characterErrors = 0, words = 0, wordErrors = 0;
    Figures figures{name, seconds, 0, 0, 0, {}};
    for (const CorpusFile& file : files) {
        const QString reference = file.reference.simplified();
        // A file with no text read is scored against an empty string, so its distance is the
        // reference length and its rate is 1.
        const QString read = texts.count(file.name) ? texts.at(file.name).simplified() : QString();
        characters += reference.size();
        const qsizetype errors = distance(reference, read);
        characterErrors += errors;
        figures.perFile << QStringLiteral("%1 %2").arg(file.name).arg(
            double(errors) / double(reference.size()), 0, 'f', 3);
        const QStringList referenceWords = tokens(reference);
        words += referenceWords.size();
        wordErrors += distance(referenceWords, tokens(read));
        figures.pages += file.pages;
    }
    figures.cer = double(characterErrors) / double(characters);
    figures.wer = double(wordErrors) / double(words);
    return figures;
}

// Blocks with no time limit until the program ends and returns only its standard output. A crash
// is reported on stderr, but whatever output came before it is still returned.
QByteArray run(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit)
        std::fprintf(stderr, "%s did not end normally\n", qPrintable(program));
    return process.readAllStandardOutput();
}

// What a program read of each file, by name, and how long it took.
struct Reading {
    double seconds = 0;
    std::map<QString, QString> texts;
};

// tabulark-batch --ocr over the files into one .csv whose rows start with the
// file name and page, which sorts each line back to its file.
Reading tabularkBatch(const QString& folder, const std::vector<CorpusFile>& files, long& peakKilobytes) {
    const QString output = folder + QStringLiteral("/tabulark.csv");
    QFile::remove(output); // the round before's
    QStringList arguments = {QStringLiteral("--ocr"),     QStringLiteral("--source-columns"),
                             QStringLiteral("--as-text"), QStringLiteral("-q"),
                             QStringLiteral("-o"),        output};
    for (const CorpusFile& file : files)
        arguments << folder + QLatin1Char('/') + file.name;
    QElapsedTimer timer;
    timer.start();
    run(kBatch, arguments);
    // Wall time, which includes process start-up and writing the csv.
    Reading reading{timer.nsecsElapsed() / 1e9, {}};
    rusage usage{};
    // With RUSAGE_CHILDREN, ru_maxrss is the largest peak resident size of any child waited for so
    // far, in kilobytes on Linux, not just that of this run.
    getrusage(RUSAGE_CHILDREN, &usage);
    peakKilobytes = usage.ru_maxrss;
    // If the program wrote no csv, nothing is read and every file scores as unread.
    QFile csv(output);
    csv.open(QIODevice::ReadOnly);
    // The first cell is the file name, the second the page, and the rest of the row is the text.
    // Rows with fewer than two commas, such as the empty piece after the last newline, are
    // skipped.
    for (const QByteArray& row : csv.readAll().split('\n')) {
        const qsizetype nameEnd = row.indexOf(',');
        const qsizetype pageEnd = row.indexOf(',', nameEnd + 1);
        if (nameEnd < 0 || pageEnd < 0)
            continue;
        QString line = QString::fromUtf8(row.mid(pageEnd + 1)).trimmed();
        // A quoted cell loses its outer quotes and its doubled quotes are undone: "say ""hi"""
        // becomes say "hi".
        if (line.startsWith(QLatin1Char('"')) && line.endsWith(QLatin1Char('"')))
            line = line.mid(1, line.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        // Lines are appended in csv order, so a file's pages are joined in the order the program
        // wrote them.
        reading.texts[QString::fromUtf8(row.left(nameEnd))] += line + QLatin1Char('\n');
    }
    return reading;
}

// Runs ocrmypdf and then pdftotext file by file, one after another; the time covers both tools for
// all files.
Figures ocrmypdf(const QString& folder, const std::vector<CorpusFile>& files) {
    std::map<QString, QString> texts;
    QElapsedTimer timer;
    timer.start();
    for (const CorpusFile& file : files) {
        const QString in = folder + QLatin1Char('/') + file.name;
        const QString out = folder + QStringLiteral("/ocrmypdf-") + file.name;
        run(QStringLiteral("ocrmypdf"), {QStringLiteral("-q"), QStringLiteral("--skip-text"), in, out});
        // With "-" as its output, pdftotext prints the text to standard output, which run returns.
        texts[file.name] = QString::fromUtf8(run(QStringLiteral("pdftotext"), {out, QStringLiteral("-")}));
    }
    return score(QStringLiteral("ocrmypdf --skip-text + pdftotext"), timer.nsecsElapsed() / 1e9, files,
                 texts);
}

Reading tesseractProgram(const QString& folder, const std::vector<CorpusFile>& files) {
    struct Job {
        QString file;
        int page;
        QString text;
    };
    std::vector<Job> jobs;
    for (const CorpusFile& file : files)
        for (int page = 1; page <= file.pages; ++page)
            jobs.push_back({file.name, page, {}});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    // Workers claim jobs by incrementing next atomically, so each index goes to exactly one
    // worker, and an index past the end stops that worker.
    std::atomic<size_t> next{0};
    QElapsedTimer timer;
    timer.start();
    const auto work = [&](int worker) {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            // A job is written only by the worker that claimed it, so the results need no lock.
            Job& job = jobs[i];
            // Each worker has its own image prefix, page1 or page2, so neither overwrites the
            // image the other's tesseract is reading.
            const QString prefix = folder + QStringLiteral("/page%1").arg(worker);
            const QString page = QString::number(job.page);
            // Renders one page at 300 dpi in grey; with -singlefile, pdftoppm names the output
            // prefix.pgm with no page number, which the tesseract call then reads.
            run(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                 QStringLiteral("-singlefile"), QStringLiteral("-f"), page, QStringLiteral("-l"), page,
                 folder + QLatin1Char('/') + job.file, prefix});
            job.text =
                QString::fromUtf8(run(QStringLiteral("tesseract"),
                                      {prefix + QStringLiteral(".pgm"), QStringLiteral("-")}, environment));
        }
    };
    { std::jthread first(work, 1), second(work, 2); }
    // Both jthreads join when their block closes, so the time is read only after every job is
    // done.
    Reading reading{timer.nsecsElapsed() / 1e9, {}};
    // Pages are joined in job order, which is page order within each file, whichever worker read
    // them.
    for (const Job& job : jobs)
        reading.texts[job.file] += job.text + QLatin1Char('\n');
    return reading;
}

// The real-page corpus: scans made by make-scans.sh, KIND-NAME.pdf with the
// original's text beside it as KIND-NAME.txt.
struct ScanKind {
    // Totals for one kind of real scan. The reference's characters, words, pages and files are
    // counted once for both sides; each Side adds its own errors, words found and time.
    qsizetype characters = 0;
    qsizetype words = 0;
    int pages = 0;
    int files = 0;
    struct Side {
        qsizetype characterErrors = 0;
        qsizetype wordErrors = 0;
        qsizetype wordsFound = 0;
        double seconds = 0;
    } ours, peer;
};

// How many of the reference's words the read has, each word as often as it
// appears in both: words found, wherever they stand.
qsizetype wordsFound(const QStringList& reference, const QStringList& read) {
    // Counts the read's words; each reference word takes one from its count while any remain. E.g.
    // the reference "the the cat" and the read "the cat cat" give 2. Looking up a word the read
    // lacks adds a zero count, which never matches.
    std::map<QString, int> left;
    for (const QString& word : read)
        ++left[word];
    qsizetype found = 0;
    for (const QString& word : reference)
        if (int& count = left[word]; count > 0) {
            --count;
            ++found;
        }
    return found;
}

void tally(ScanKind::Side& side, const QString& reference, const QString& read, double seconds) {
    // The caller has already simplified the reference; the read is simplified here for characters
    // and split by tokens() for words.
    side.characterErrors += distance(reference, read.simplified());
    side.wordErrors += distance(tokens(reference), tokens(read));
    side.wordsFound += wordsFound(tokens(reference), tokens(read));
    side.seconds += seconds;
}

int pageCount(const QString& pdf) {
    // Takes the count from pdfinfo's "Pages:" line, e.g. "Pages:   12" gives 12, and returns 0
    // when no such line is printed.
    const QByteArray info = run(QStringLiteral("pdfinfo"), {pdf});
    for (const QByteArray& line : info.split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return 0;
}

// Each file given alone to tabulark-batch --ocr, as a user waits for one
// scanned file, and to pdftoppm + tesseract two pages at once; the two take
// turns at going first, so that the machine's load weighs on both alike.
// `only`: the files whose names hold it.
void realScans(const QString& folder, const QString& only) {
    QDir scans(folder);
    const QStringList names = scans.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    std::map<QString, ScanKind> kinds;
    ScanKind all;
    QTemporaryDir work;
    int done = 0;
    for (const QString& name : names) {
        if (!only.isEmpty() && !name.contains(only))
            continue;
        // The reference is the file name with .pdf replaced by .txt; a PDF without one is skipped.
        QFile truth(scans.filePath(QString(name).replace(QStringLiteral(".pdf"), QStringLiteral(".txt"))));
        if (!truth.open(QIODevice::ReadOnly))
            continue;
        const QString reference = QString::fromUtf8(truth.readAll()).simplified();
        // The PDF is copied into a temporary folder so that the csv and the page images both sides
        // write go there, not into the scans folder.
        QFile::copy(scans.filePath(name), work.filePath(name));
        // Each file is its own one-file corpus, so each side is timed on that file alone.
        const CorpusFile file{name, reference, pageCount(scans.filePath(name))};
        long peak = 0;
        Reading ours, peer;
        // done counts only the files that got this far, so the order alternates among the files
        // actually run.
        if (done++ % 2 == 0) {
            ours = tabularkBatch(work.path(), {file}, peak);
            peer = tesseractProgram(work.path(), {file});
        } else {
            peer = tesseractProgram(work.path(), {file});
            ours = tabularkBatch(work.path(), {file}, peak);
        }
        // Each file counts in its kind, the name before its first '-' (receipt-01.pdf gives
        // receipt; a name with no '-' is its own kind), and in the all total.
        for (ScanKind* kind : {&kinds[name.section(QLatin1Char('-'), 0, 0)], &all}) {
            kind->characters += reference.size();
            kind->words += tokens(reference).size();
            kind->pages += file.pages;
            ++kind->files;
            tally(kind->ours, reference, ours.texts[name], ours.seconds);
            tally(kind->peer, reference, peer.texts[name], peer.seconds);
        }
        std::printf("  %-60s CER %.3f against %.3f, %.1f s against %.1f s\n", qPrintable(name),
                    double(distance(reference, ours.texts[name].simplified())) / double(reference.size()),
                    double(distance(reference, peer.texts[name].simplified())) / double(reference.size()),
                    ours.seconds, peer.seconds);
        std::fflush(stdout);
    }
    if (all.files == 0) {
        std::printf("real scans: none in %s (bench/make-scans.sh makes them)\n", qPrintable(folder));
        return;
    }
    std::printf("\nreal scans, Tabulark against pdftoppm -r 300 + tesseract (two pages at once):\n");
    std::printf(
        "| Kind | Files (pages) | CER | WER | Word recall | Time ratio |\n|---|---|---|---|---|---|\n");
    bool met = true;
    const auto row = [&](const QString& kind, const ScanKind& k) {
        const auto rate = [](qsizetype errors, qsizetype of) {
            // Divides by at least 1, so a kind with no words gives rates of 0 instead of dividing
            // by zero.
            return double(errors) / double(std::max<qsizetype>(1, of));
        };
        const double oursRecall = rate(k.ours.wordsFound, k.words);
        const double peerRecall = rate(k.peer.wordsFound, k.words);
        // Both sides share one set of totals, so comparing raw counts is the same as comparing
        // rates.
        const bool kindMet = k.ours.characterErrors <= k.peer.characterErrors && oursRecall >= peerRecall;
        met = met && kindMet;
        std::printf("| %s | %d (%d) | %.3f / %.3f | %.3f / %.3f | %.3f / %.3f | %.2f |%s\n", qPrintable(kind),
                    k.files, k.pages, rate(k.ours.characterErrors, k.characters),
                    rate(k.peer.characterErrors, k.characters), rate(k.ours.wordErrors, k.words),
                    rate(k.peer.wordErrors, k.words), oursRecall, peerRecall, k.ours.seconds / k.peer.seconds,
                    kindMet ? "" : " (behind)");
    };
    for (const auto& [kind, k] : kinds)
        row(kind, k);
    row(QStringLiteral("all"), all);
    // The ratio of summed times: 0.9 means Tabulark took 90% of the peer's time.
    const double ratio = all.ours.seconds / all.peer.seconds;
    std::printf("goals: in every kind a CER no higher and a word recall no lower than the peer's: %s; "
                "time %.2f x <= 0.9: %s\n",
                met ? "met" : "MISSED", ratio, ratio <= 0.9 ? "met" : "MISSED");
}

void print(const Figures& f) {
    // Pages per second is the total pages over the wall time of the whole run.
    std::printf("%-42s  CER %.3f  WER %.3f  %5.1f s  %.2f pages/s\n", qPrintable(f.name), f.cer, f.wer,
                f.seconds, f.pages / f.seconds);
    std::printf("    CER by file: %s\n", qPrintable(f.perFile.join(QStringLiteral(", "))));
}

} // namespace

// bench_ocr [--real-only] [--only TEXT] [FOLDER]
// --real-only: only the real-page corpus; --only: of it, the files whose names hold TEXT.
int main(int argc, char** argv) {
    // Uses offscreen unless a platform is already set, so QFont and QPainter can draw text without
    // a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    // removeAll returns how many it removed, so the flag may appear anywhere in the arguments.
    const bool realOnly = arguments.removeAll(QStringLiteral("--real-only")) > 0;
    QString only;
    // --only takes the argument after it, and both are removed so that the first argument left is
    // the folder.
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--only"));
        at >= 0 && at + 1 < arguments.size()) {
        only = arguments.takeAt(at + 1);
        arguments.removeAt(at);
    }
    // Stops before any work if a tool is missing; all five are checked, even with --real-only.
    for (const char* tool : {"ocrmypdf", "tesseract", "pdftoppm", "pdftotext", "pdfinfo"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            std::fprintf(stderr, "%s is not installed (bench/setup.sh installs it)\n", tool);
            return 1;
        }
    if (realOnly) {
        realScans(QStringLiteral(TABULARK_BENCH_SCANS), only);
        return 0;
    }
    QTemporaryDir folder;
    // Written into a temporary folder that is removed when folder goes out of scope.
    const std::vector<CorpusFile> files = writeCorpus(folder.path());
    // With a folder named, the corpus is also kept there to look at.
    if (!arguments.isEmpty())
        for (const CorpusFile& file : files)
            QFile::copy(folder.filePath(file.name), QDir(arguments.first()).filePath(file.name));
    int pages = 0;
    for (const CorpusFile& file : files)
        pages += file.pages;
    std::printf("corpus: %zu files, %d pages (known text), generated\n", files.size(), pages);

    // Two rounds of the pair, taken in turn, so that a change in the machine's
    // load weighs on both sides alike.
    long peakKilobytes = 0;
    double oursSeconds = 0;
    double peerSeconds = 0;
    double worstRatio = 0;
    Figures ours, tesseract;
    // ours and tesseract are overwritten each round, so the printed figures and the CER goal use
    // round two. Times are summed over both rounds, and the speed goal uses the worse round.
    for (int round = 1; round <= 2; ++round) {
        // The children's peak is Tabulark's only before any peer has run.
        long peak = 0;
        const Reading oursRead = tabularkBatch(folder.path(), files, peak);
        ours = score(QStringLiteral("tabulark-batch --ocr"), oursRead.seconds, files, oursRead.texts);
        if (round == 1)
            peakKilobytes = peak;
        const Reading peerRead = tesseractProgram(folder.path(), files);
        tesseract = score(QStringLiteral("pdftoppm -r 300 + tesseract, 2 at once"), peerRead.seconds, files,
                          peerRead.texts);
        std::printf("round %d: %.1f s against %.1f s: %.2f x\n", round, ours.seconds, tesseract.seconds,
                    ours.seconds / tesseract.seconds);
        oursSeconds += ours.seconds;
        peerSeconds += tesseract.seconds;
        worstRatio = std::max(worstRatio, ours.seconds / tesseract.seconds);
    }
    // Runs once, after both rounds; it is printed but takes no part in the goals.
    const Figures ocrmy = ocrmypdf(folder.path(), files);
    for (const Figures& f : {ours, tesseract, ocrmy})
        print(f);

    const double timeRatio = oursSeconds / peerSeconds;
    const bool accurate = ours.cer <= tesseract.cer;
    // The worse round, not the mean: both rounds must come in at 0.9 or below.
    const bool fast = worstRatio <= 0.9;
    // 500 × 1024 kilobytes is 500 MB in the units ru_maxrss gives on Linux.
    const bool small = peakKilobytes < 500 * 1024;
    std::printf("goals: CER %.3f <= %.3f (tesseract peer): %s; time %.2f x the tesseract peer's (worst round "
                "%.2f) <= 0.9: %s; peak memory %ld MB < 500 MB: %s\n",
                ours.cer, tesseract.cer, accurate ? "met" : "MISSED", timeRatio, worstRatio,
                fast ? "met" : "MISSED", peakKilobytes / 1024, small ? "met" : "MISSED");
    std::printf("\n");
    // The real scans always follow; with none present, the report says so and the program still
    // returns 0.
    realScans(QStringLiteral(TABULARK_BENCH_SCANS), only);
    return 0;
}
