// The layout split against "by space" and against `pdftotext -layout` split at
// runs of two or more spaces, on table documents with known cells rendered by
// LibreOffice Writer, by groff with tbl and by Chromium's print to PDF.
// Prints, per renderer and method, the ICDAR 2013 adjacency precision, recall
// and F1, the share of cells found exactly, the share of tables that arrive
// exactly (every cell in its place, nothing else in their rows), and the time
// per page (converter run and splitting together). On the documents of values it prints the share
// of value cells the layout split hands over as the right value whose format
// shows it as printed, and the share of text cells that stay text.

#include "extract/layout/columnfinder.h"
#include "extract/pagefurniture.h"
#include "extract/wordboxfile.h"
#include "formatdisplay.h"
#include "platform/textfile.h"
#include "spreadsheet/textimport.h"
#include "tablescore.h"
#include "valuedocs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

using namespace tabulark;
using bench::Grid;

namespace {

bool run(const QString& program, const QStringList& arguments, const QString& output = {}) {
    QProcess process;
    if (!output.isEmpty())
        process.setStandardOutputFile(output);
    process.start(program, arguments);
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// A row's cells; a cell merged with the one at its left is empty, as the
// sheet shows it.
std::vector<std::string> cellsOf(const QStringList& texts) {
    std::vector<std::string> cells;
    for (const QString& text : texts)
        cells.push_back(text == QLatin1String(spreadsheet::kMergedWithLeft) ? std::string()
                                                                            : text.toStdString());
    return cells;
}

struct Extracted {
    Grid rows;
    int pages = 0;
};

// The layout split's rows; with leaveOutFurniture, after the page furniture
// has been left out of the word boxes.
Extracted laidOut(const QString& pdf, const QString& work, bool leaveOutFurniture = false) {
    const QString boxes = work + QStringLiteral("/boxes.tsv");
    run(QStringLiteral("pdftotext"), {QStringLiteral("-tsv"), pdf, boxes});
    if (leaveOutFurniture) {
        extract::OutputLocation location{boxes, boxes};
        location.wordBoxes = true;
        extract::leaveOutPageFurniture(location);
    }
    Extracted result;
    extract::layout::ColumnFinder finder;
    extract::WordBoxPages pages;
    auto add = [&](const std::optional<extract::layout::PageWords>& page) {
        if (!page)
            return;
        ++result.pages;
        for (const QStringList& row : finder.rows(*page))
            result.rows.push_back(cellsOf(row));
    };
    platform::LineReader reader(boxes);
    while (!reader.atEnd())
        add(pages.take(reader.nextLine()));
    add(pages.finish());
    return result;
}

// The converter's text, each line split by `split`.
Extracted textSplit(const QString& pdf, const QString& work, const QStringList& options,
                    const std::function<QStringList(const QString&)>& split) {
    const QString text = work + QStringLiteral("/text.txt");
    run(QStringLiteral("pdftotext"), options + QStringList{pdf, text});
    Extracted result;
    platform::LineReader reader(text);
    while (!reader.atEnd()) {
        QString line = QString::fromUtf8(reader.nextLine());
        result.pages += int(line.count(QLatin1Char('\f')));
        line.remove(QLatin1Char('\f'));
        result.rows.push_back(cellsOf(split(line)));
    }
    return result;
}

struct Method {
    const char* name;
    std::function<Extracted(const QString& pdf, const QString& work)> extract;
};

struct Tally {
    bench::Score score;
    qint64 nanoseconds = 0;
    int pages = 0;
};

// Value cells that arrived as the right value looking as printed, and text
// cells that stayed text, of those the documents hold.
struct ValueTally {
    long rightValues = 0, values = 0, keptTexts = 0, texts = 0;
    double valueShare() const { return values ? double(rightValues) / double(values) : 0; }
    double textShare() const { return texts ? double(keptTexts) / double(texts) : 0; }
};

// Reads the split's rows as the import reads them, one file's rows being one
// section, and counts each expected cell of a row the split found exactly.
// With detail, each cell missed is printed.
void tallyValues(const bench::ValueDocument& document, const Grid& rows, ValueTally& tally, bool detail) {
    const platform::RegionalFormats formats{platform::DateOrder::DayMonthYear, false};
    spreadsheet::CellBlockBuilder builder;
    spreadsheet::DelimitedRows reader(builder, "\t",
                                      {.values = formats, .textColumns = {}, .sectionEnds = {}});
    for (const auto& row : rows) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c)
            line += (c ? "\t" : "") + row[c];
        reader.addLine(line);
    }
    reader.endSection();
    const auto block = builder.build();
    for (const bench::ValueGrid& table : document.tables)
        for (const auto& expected : table) {
            const auto found = std::ranges::find_if(rows, [&](const std::vector<std::string>& row) {
                return std::ranges::equal(row, expected, {}, {}, &bench::ValueCell::text);
            });
            const auto r = qsizetype(found - rows.begin());
            for (size_t c = 0; c < expected.size(); ++c) {
                const bench::ValueCell& cell = expected[c];
                const auto reading = found == rows.end() ? std::nullopt : block->reading(r, qsizetype(c));
                bool right = false;
                if (!cell.value) {
                    ++tally.texts;
                    right = found != rows.end() && !reading;
                    tally.keptTexts += right;
                } else {
                    ++tally.values;
                    const auto value = reading ? spreadsheet::readValue(cell.text, *reading) : std::nullopt;
                    right = value && std::abs(value->value - *cell.value) < 1e-9 &&
                            formatdisplay::displayed(value->value, value->format) == cell.text;
                    tally.rightValues += right;
                }
                if (detail && !right)
                    std::printf("  %-22s missed \"%s\"%s\n", document.document.name.c_str(),
                                cell.text.c_str(), found == rows.end() ? " (its row was not found)" : "");
            }
        }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    // TABULARK_BENCH_DETAIL=1 adds each document's figures and keeps the
    // rendered documents (their folder is printed).
    const bool detail = qEnvironmentVariableIntValue("TABULARK_BENCH_DETAIL") == 1;
    work.setAutoRemove(!detail);
    if (detail)
        std::printf("documents in %s\n", qPrintable(work.path()));
    std::vector<bench::TableDocument> documents = bench::tableDocuments();
    const std::vector<bench::ValueDocument> valueDocuments = bench::valueDocuments();
    for (const auto& document : valueDocuments)
        documents.push_back(document.document);
    for (const auto& document : documents) {
        QFile html(work.filePath(QString::fromStdString(document.name) + QStringLiteral(".html")));
        QFile groff(work.filePath(QString::fromStdString(document.name) + QStringLiteral(".tr")));
        if (!html.open(QIODevice::WriteOnly) || !groff.open(QIODevice::WriteOnly))
            return 2;
        html.write(bench::asHtml(document).c_str());
        groff.write(bench::asGroff(document).c_str());
    }

    struct Renderer {
        const char* name;
        QString folder;
        bool ready = false;
    };
    std::vector<Renderer> renderers = {{"LibreOffice", work.filePath(QStringLiteral("libreoffice"))},
                                       {"groff+tbl", work.filePath(QStringLiteral("groff"))},
                                       {"Chromium", work.filePath(QStringLiteral("chromium"))}};
    for (auto& renderer : renderers)
        QDir().mkpath(renderer.folder);
    if (!QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
        QStringList arguments = {QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                 QStringLiteral("pdf:writer_web_pdf_Export"), QStringLiteral("--outdir"),
                                 renderers[0].folder};
        for (const auto& document : documents)
            arguments << work.filePath(QString::fromStdString(document.name) + QStringLiteral(".html"));
        renderers[0].ready = run(QStringLiteral("soffice"), arguments);
    }
    if (!QStandardPaths::findExecutable(QStringLiteral("groff")).isEmpty()) {
        renderers[1].ready = true;
        for (const auto& document : documents) {
            const QString name = QString::fromStdString(document.name);
            renderers[1].ready = renderers[1].ready &&
                                 run(QStringLiteral("groff"),
                                     {QStringLiteral("-k"), QStringLiteral("-t"), QStringLiteral("-ms"),
                                      QStringLiteral("-Tpdf"), work.filePath(name + QStringLiteral(".tr"))},
                                     renderers[1].folder + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        }
    }
    // The same HTML printed as a browser prints a web page, without the date
    // and title it adds above and below. Chromium refuses to run as root with
    // its sandbox; going without it is safe here, where it opens only the
    // HTML files this program has just written. Its profile stays in the
    // work folder.
    if (!QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty()) {
        renderers[2].ready = true;
        for (const auto& document : documents) {
            const QString name = QString::fromStdString(document.name);
            renderers[2].ready =
                renderers[2].ready &&
                run(QStringLiteral("chromium"),
                    {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                     QStringLiteral("--disable-gpu"),
                     QStringLiteral("--user-data-dir=") + work.filePath(QStringLiteral("chromium-profile")),
                     QStringLiteral("--no-pdf-header-footer"),
                     QStringLiteral("--print-to-pdf=") + renderers[2].folder + QLatin1Char('/') + name +
                         QStringLiteral(".pdf"),
                     QUrl::fromLocalFile(work.filePath(name + QStringLiteral(".html"))).toString()});
        }
    }

    // The price list again on pages the PDF turns for showing, a quarter
    // and a half turn, as qpdf sets a page's rotation.
    const bench::TableDocument prices =
        *std::ranges::find(documents, std::string("prices"), &bench::TableDocument::name);
    for (const auto& [name, turn] :
         {std::pair{"prices-turned", "+90"}, std::pair{"prices-upside-down", "180"}}) {
        bench::TableDocument turned = prices;
        turned.name = name;
        documents.push_back(std::move(turned));
        for (auto& renderer : renderers)
            renderer.ready = renderer.ready &&
                             run(QStringLiteral("qpdf"), {QStringLiteral("--rotate=") + QLatin1String(turn),
                                                          renderer.folder + QStringLiteral("/prices.pdf"),
                                                          renderer.folder + QLatin1Char('/') +
                                                              QLatin1String(name) + QStringLiteral(".pdf")});
    }

    static const QRegularExpression twoOrMoreSpaces(QStringLiteral(" {2,}"));
    const std::vector<Method> methods = {
        {"layout split", [](const QString& pdf, const QString& folder) { return laidOut(pdf, folder); }},
        {"by space",
         [](const QString& pdf, const QString& folder) {
             return textSplit(pdf, folder, {},
                              [](const QString& line) { return line.split(QLatin1Char(' ')); });
         }},
        {"-layout, 2+ spaces",
         [](const QString& pdf, const QString& folder) {
             return textSplit(pdf, folder, {QStringLiteral("-layout")}, [](const QString& line) {
                 QString trimmed = line;
                 while (trimmed.endsWith(QLatin1Char(' ')))
                     trimmed.chop(1);
                 return trimmed.split(twoOrMoreSpaces);
             });
         }},
        {"layout, no furniture",
         [](const QString& pdf, const QString& folder) { return laidOut(pdf, folder, true); }},
    };

    std::printf("%zu documents; ICDAR 2013 adjacency relations over the tables' cells\n\n", documents.size());
    std::printf("%-12s %-20s %9s %7s %6s %7s %7s %10s\n", "renderer", "method", "precision", "recall", "F1",
                "exact", "tables", "ms/page");
    for (const auto& renderer : renderers) {
        if (!renderer.ready) {
            std::printf("%-12s (not installed or failed: skipped)\n", renderer.name);
            continue;
        }
        std::vector<Tally> tallies(methods.size());
        for (const auto& document : documents) {
            std::vector<Grid> tables;
            for (const auto& block : document.blocks)
                if (block.paragraph.empty())
                    for (const auto* table : {&block.table, &block.beside})
                        if (!table->cells.empty())
                            tables.push_back(table->cells);
            const QString pdf = renderer.folder + QLatin1Char('/') + QString::fromStdString(document.name) +
                                QStringLiteral(".pdf");
            for (size_t m = 0; m < methods.size(); ++m) {
                QElapsedTimer timer;
                timer.start();
                const Extracted extracted = methods[m].extract(pdf, work.path());
                tallies[m].nanoseconds += timer.nsecsElapsed();
                tallies[m].pages += extracted.pages;
                const bench::Score score = bench::score(tables, extracted.rows);
                tallies[m].score.add(score);
                if (detail)
                    std::printf("  %-12s %-20s %-22s F1 %.3f exact %.3f tables %ld/%ld\n", renderer.name,
                                methods[m].name, document.name.c_str(), score.f1(), score.exactShare(),
                                score.exactTables, score.tables);
            }
        }
        for (size_t m = 0; m < methods.size(); ++m) {
            const Tally& t = tallies[m];
            std::printf("%-12s %-20s %9.3f %7.3f %6.3f %7.3f %7.3f %10.2f\n", renderer.name, methods[m].name,
                        t.score.precision(), t.score.recall(), t.score.f1(), t.score.exactShare(),
                        t.score.exactTableShare(), double(t.nanoseconds) / 1e6 / std::max(1, t.pages));
        }
        ValueTally values;
        for (const auto& document : valueDocuments) {
            const QString pdf = renderer.folder + QLatin1Char('/') +
                                QString::fromStdString(document.document.name) + QStringLiteral(".pdf");
            tallyValues(document, laidOut(pdf, work.path()).rows, values, detail);
        }
        std::printf(
            "%-12s values: %ld of %ld value cells right and looking as printed (%.3f), %ld of %ld text "
            "cells kept as text (%.3f); goals >= 0.99 %s\n",
            renderer.name, values.rightValues, values.values, values.valueShare(), values.keptTexts,
            values.texts, values.textShare(),
            values.valueShare() >= 0.99 && values.textShare() >= 0.99 ? "met" : "NOT MET");
        const Tally& furnitureOut = tallies.back();
        std::printf("%-12s with the page furniture left out: F1 %.3f, exact tables %.3f\n", renderer.name,
                    furnitureOut.score.f1(), furnitureOut.score.exactTableShare());
        const double f1 = tallies[0].score.f1();
        const double exact = tallies[0].score.exactTableShare();
        const double lead = f1 - tallies[2].score.f1();
        const double cost =
            double(tallies[0].nanoseconds) / double(std::max<qint64>(1, tallies[1].nanoseconds));
        std::printf("%-12s goals: layout F1 %.3f >= 0.98 %s; exact tables %.3f >= 0.95 %s; %+.3f over "
                    "-layout >= 0.15 %s; %.2f x by space's time <= 1.2 %s\n\n",
                    renderer.name, f1, f1 >= 0.98 ? "met" : "NOT MET", exact,
                    exact >= 0.95 ? "met" : "NOT MET", lead, lead >= 0.15 ? "met" : "NOT MET", cost,
                    cost <= 1.2 ? "met" : "NOT MET");
    }
    return 0;
}
