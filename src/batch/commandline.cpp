/*
 * Turns the arguments after the program name into a CommandLine: a help or version request,
 * returned as soon as it is seen, or the BatchSettings of an import. parseCommandLine declares
 * every option on a QCommandLineParser, copies each value into the settings, and then checks the
 * combinations the run cannot honour. Each problem is thrown as a UsageError whose text runBatch
 * prints before it returns exit status 2. usageText holds the --help text, so it has to change
 * whenever an option, a default or a check here changes. splitMode and hasSuffix are small helpers
 * for the --split value and the output's extension.
 */
#include "batch/commandline.h"

#include "core/pagerange.h"
#include "ocr/engine.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace tabulark::batch {

namespace {

// The start of a --split value that names its own split text; whatever follows the prefix is taken
// as it stands, spaces included.
const QString kCharsPrefix = QStringLiteral("chars=");

// Matches a --split value exactly and with case, so "Space" is refused like any unknown word. For
// "chars=TEXT" it also stores TEXT in characters: "chars=;" gives Split::Characters with ";", and
// a bare "chars=" gives Split::Characters with an empty text, since mid past the prefix yields
// nothing.
Split splitMode(const QString& value, QString& characters) {
    if (value == QLatin1String("none"))
        return Split::None;
    if (value == QLatin1String("space"))
        return Split::Space;
    if (value == QLatin1String("comma"))
        return Split::Comma;
    if (value == QLatin1String("tab"))
        return Split::Tab;
    if (value == QLatin1String("layout"))
        return Split::Layout;
    if (value.startsWith(kCharsPrefix)) {
        characters = value.mid(kCharsPrefix.size());
        return Split::Characters;
    }
    throw UsageError{
        QStringLiteral("unknown split mode \"%1\" (none, space, comma, tab, chars=TEXT or layout)")
            .arg(value)};
}

// Compares only what follows the last dot and ignores case, so "Report.XLSX" has the suffix xlsx,
// while "report.xlsx.bak" has bak and is refused as an output.
bool hasSuffix(const QString& path, const char* suffix) {
    return QFileInfo(path).suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
}

} // namespace

// The help goes to standard output in one piece. Its option list, defaults and exit statuses
// describe what parseCommandLine and runBatch do, so a new option, a changed default or a changed
// status belongs in this text too.
QString usageText() {
    return QStringLiteral(
        "Usage: tabulark-batch [options] PATH...\n"
        "       tabulark-batch [options] --files-from LIST [PATH...]\n"
        "Imports the text of PDF files into a spreadsheet file, one row per line of text.\n"
        "PATH is a PDF file or a folder; folders are searched with all their sub-folders.\n"
        "Files are imported in the order given, each folder's files in its place.\n"
        "\n"
        "Options:\n"
        "  -o, --output FILE   the workbook to write: .xlsx (every sheet) or .csv (one-sheet\n"
        "                      mode only); required. An existing file is replaced only by a\n"
        "                      complete new one.\n"
        "  --csv-bom           start the .csv file with the UTF-8 byte-order mark, which some\n"
        "                      spreadsheet programs need to read it as UTF-8\n"
        "  --split MODE        how lines are split into columns: none (default), space,\n"
        "                      comma, tab, chars=TEXT (at every occurrence of TEXT), or\n"
        "                      layout (columns as the words are laid out on the page)\n"
        "  --tables-only       with --split layout: only the rows of tables; headings,\n"
        "                      paragraphs and page furniture are left out\n"
        "  --no-page-furniture leave out page headers, footers and page numbers: lines\n"
        "                      that repeat at the top or bottom of most pages of a file,\n"
        "                      and lone page numbers (\"4 / 55\", \"Page 3 of 12\", \"- 3 -\")\n"
        "  --sheet-per-file    one sheet per file instead of one sheet for all\n"
        "  --source-columns    start every row with the PDF's file name and the page\n"
        "                      number the line came from\n"
        "  --pages LIST        import only these pages of every file: page numbers from 1,\n"
        "                      ranges a-b, last and last-N, separated by commas, for\n"
        "                      example \"1-3, 5, last\"\n"
        "  --files-from LIST   also import the paths LIST names, one a line, after any\n"
        "                      PATH given; - reads the list from standard input\n"
        "  --null              the names in LIST end in a NUL byte instead of a line end\n"
        "                      (as find -print0 writes them)\n"
        "  --ext EXT           extension of the files taken from folders (default pdf;\n"
        "                      * for every file)\n"
        "  --password          ask on the terminal, without echo, for the password of each\n"
        "                      file that needs one (the passwords given before are tried\n"
        "                      first; three tries a file)\n"
        "  --password-file FILE\n"
        "                      passwords to try, one a line, on each file that needs one;\n"
        "                      never asks (with --password too, asks when none opens it)\n"
        "  --ocr               read pages that have no readable text (scans) with OCR;\n"
        "                      slower\n"
        "  --ocr-lang LANGS    the languages OCR reads, installed Tesseract data names\n"
        "                      joined by + (default eng; for example eng+deu); implies --ocr\n"
        "  --date-order ORDER  how a date in numbers such as 03/02/2024 reads: dmy, mdy or\n"
        "                      ymd (default: as the system's locale); a column whose\n"
        "                      dates prove another order reads in that one\n"
        "  --decimal-comma     numbers are written 1.234,56 (--decimal-point: 1,234.56;\n"
        "                      default: as the system's locale)\n"
        "  --as-text           keep every cell as printed text: no numbers, money or dates\n"
        "  -j, --jobs N        conversions run at once (default: the number of cores)\n"
        "  -q, --quiet         no progress display and no \"Done.\": only what went wrong\n"
        "  --version           show the version and end\n"
        "  --help              show this help and end\n"
        "\n"
        "Exit status: 0 when every file was imported, 1 when some could not be read (they\n"
        "are listed on standard error) or nothing could be imported, 2 for a usage error or\n"
        "when the output cannot be written.\n");
}

// Options that take a value name only their placeholder and carry no description, because the help
// is usageText and never the parser's own. The parser only splits the line; every rule about what
// may go together is checked further down.
CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                    QStringLiteral("FILE"));
    const QCommandLineOption split(QStringLiteral("split"), QString(), QStringLiteral("MODE"));
    const QCommandLineOption csvBom(QStringLiteral("csv-bom"));
    const QCommandLineOption sheetPerFile(QStringLiteral("sheet-per-file"));
    const QCommandLineOption sourceColumns(QStringLiteral("source-columns"));
    const QCommandLineOption tablesOnly(QStringLiteral("tables-only"));
    const QCommandLineOption noPageFurniture(QStringLiteral("no-page-furniture"));
    const QCommandLineOption pages(QStringLiteral("pages"), QString(), QStringLiteral("LIST"));
    const QCommandLineOption extension(QStringLiteral("ext"), QString(), QStringLiteral("EXT"));
    const QCommandLineOption filesFrom(QStringLiteral("files-from"), QString(), QStringLiteral("LIST"));
    const QCommandLineOption nul(QStringLiteral("null"));
    const QCommandLineOption password(QStringLiteral("password"));
    const QCommandLineOption passwordFile(QStringLiteral("password-file"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption ocr(QStringLiteral("ocr"));
    const QCommandLineOption ocrLanguages(QStringLiteral("ocr-lang"), QString(), QStringLiteral("LANGS"));
    const QCommandLineOption dateOrder(QStringLiteral("date-order"), QString(), QStringLiteral("ORDER"));
    const QCommandLineOption decimalComma(QStringLiteral("decimal-comma"));
    const QCommandLineOption decimalPoint(QStringLiteral("decimal-point"));
    const QCommandLineOption asText(QStringLiteral("as-text"));
    const QCommandLineOption quiet(QStringList{QStringLiteral("q"), QStringLiteral("quiet")});
    const QCommandLineOption jobs(QStringList{QStringLiteral("j"), QStringLiteral("jobs")}, QString(),
                                  QStringLiteral("N"));
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption help(QStringLiteral("help"));
    // An option must appear in this list to be recognised: one that is declared but left out makes
    // any use of it a parse error, which is thrown as the parser's own text.
    parser.addOptions({output,       csvBom,    split,        sheetPerFile, sourceColumns,  pages,
                       extension,    filesFrom, nul,          password,     passwordFile,   ocr,
                       ocrLanguages, dateOrder, decimalComma, decimalPoint, asText,         quiet,
                       jobs,         version,   help,         tablesOnly,   noPageFurniture});
    // The parser expects the program name first.
    if (!parser.parse(QStringList{QStringLiteral("tabulark-batch")} + arguments))
        throw UsageError{parser.errorText()};

    CommandLine line;
    // Help is checked before version, and both before every other check, so "--help --version"
    // shows the help, and "--help" without -o or any path still ends with status 0.
    if (parser.isSet(help)) {
        line.request = Request::Help;
        return line;
    }
    if (parser.isSet(version)) {
        line.request = Request::Version;
        return line;
    }
    // The parser keeps every occurrence of a repeated option, but value() returns just the last
    // one. Options that take a value are therefore refused when given twice instead of silently
    // taking one of them; names().constLast() is the long name, as in "--output is given more than
    // once". Flags given twice do no harm and pass.
    for (const auto& option :
         {output, split, pages, extension, filesFrom, passwordFile, ocrLanguages, dateOrder})
        if (parser.values(option).size() > 1)
            throw UsageError{QStringLiteral("--%1 is given more than once").arg(option.names().constLast())};

    BatchSettings& s = line.settings;
    // The positional paths keep their order on the line; runBatch appends the --files-from names
    // after them.
    s.paths = parser.positionalArguments();
    s.output = parser.value(output);
    s.csvByteOrderMark = parser.isSet(csvBom);
    s.filesFrom = parser.value(filesFrom);
    s.nulSeparated = parser.isSet(nul);
    s.sheetPerFile = parser.isSet(sheetPerFile);
    s.sourceColumns = parser.isSet(sourceColumns);
    s.tablesOnly = parser.isSet(tablesOnly);
    s.leaveOutPageFurniture = parser.isSet(noPageFurniture);
    s.askPasswords = parser.isSet(password);
    s.passwordFile = parser.value(passwordFile);
    // The parser accepts an empty value such as "--password-file=". An empty passwordFile means no
    // file, so this case is refused here rather than run as if the option had not been given.
    if (parser.isSet(passwordFile) && s.passwordFile.isEmpty())
        throw UsageError{QStringLiteral("--password-file needs a file")};
    // --ocr-lang on its own switches OCR on; without it the languages keep their default, eng.
    s.ocr = parser.isSet(ocr) || parser.isSet(ocrLanguages);
    if (parser.isSet(ocrLanguages))
        s.ocrLanguages = parser.value(ocrLanguages);
    if (parser.isSet(dateOrder)) {
        const std::optional<platform::DateOrder> order = platform::dateOrderNamed(parser.value(dateOrder));
        if (!order)
            throw UsageError{
                QStringLiteral("--date-order needs dmy, mdy or ymd: %1").arg(parser.value(dateOrder))};
        // Only the date order changes; every other regional format stays as the system gave it.
        s.values->dateOrder = *order;
    }
    if (parser.isSet(decimalComma) && parser.isSet(decimalPoint))
        throw UsageError{QStringLiteral("--decimal-comma and --decimal-point exclude each other")};
    // With neither option the decimal mark stays as the system's locale set it; either one of them
    // replaces it.
    if (parser.isSet(decimalComma) || parser.isSet(decimalPoint))
        s.values->decimalComma = parser.isSet(decimalComma);
    // Clearing values makes every cell plain text. This comes after the date and decimal options,
    // so combining --as-text with them drops their settings rather than failing.
    if (parser.isSet(asText))
        s.values.reset();
    s.quiet = parser.isSet(quiet);
    if (parser.isSet(jobs)) {
        bool number = false;
        // toInt fails on "4x", on an empty value and on numbers beyond int, and anything below 1
        // is refused as well. jobs therefore stays 0, one conversion per core, only when --jobs is
        // absent; "--jobs 0" is a usage error.
        s.jobs = parser.value(jobs).toInt(&number);
        if (!number || s.jobs < 1)
            throw UsageError{
                QStringLiteral("--jobs needs a whole number of at least 1: %1").arg(parser.value(jobs))};
    }
    if (parser.isSet(split))
        s.split = splitMode(parser.value(split), s.splitCharacters);
    if (parser.isSet(pages)) {
        // The range is stored as its text and parsed here only so that a bad list stops the batch
        // before anything is converted; parsed.problem gives the reason that follows "--pages: ".
        s.pages = parser.value(pages);
        if (const core::PageRange::Parsed parsed = core::PageRange::parse(*s.pages); !parsed.range)
            throw UsageError{QStringLiteral("--pages: ") + parsed.problem};
    }
    if (parser.isSet(extension)) {
        s.extension = parser.value(extension);
        // One leading dot is dropped, so "--ext .csv" and "--ext csv" mean the same thing. "." on
        // its own leaves nothing and is refused; "*" stays as it is and means every file.
        if (s.extension.startsWith(QLatin1Char('.')))
            s.extension.remove(0, 1);
        if (s.extension.isEmpty())
            throw UsageError{QStringLiteral("--ext needs an extension, or * for every file")};
    }

    // The checks that weigh several options come only after every value has been read, because the
    // output's extension decides which options fit it: "-o out.csv --sheet-per-file" is refused,
    // since a .csv holds one sheet.
    if (s.output.isEmpty())
        throw UsageError{QStringLiteral("no output file given (-o FILE)")};
    if (!hasSuffix(s.output, "xlsx") && !hasSuffix(s.output, "csv"))
        throw UsageError{QStringLiteral("the output file must end in .xlsx or .csv: %1").arg(s.output)};
    if (s.sheetPerFile && hasSuffix(s.output, "csv"))
        throw UsageError{QStringLiteral("a .csv file holds one sheet; use .xlsx with --sheet-per-file")};
    if (s.tablesOnly && s.split != Split::Layout)
        throw UsageError{QStringLiteral("--tables-only needs --split layout")};
    if (s.csvByteOrderMark && !hasSuffix(s.output, "csv"))
        throw UsageError{QStringLiteral("--csv-bom needs a .csv output file")};
    if (s.nulSeparated && s.filesFrom.isEmpty())
        throw UsageError{QStringLiteral("--null needs --files-from LIST")};
    // A path or a list is enough at this point; whether the list names any file is known only
    // after runBatch has read it.
    if (s.paths.isEmpty() && s.filesFrom.isEmpty())
        throw UsageError{QStringLiteral("no PDF files or folders given")};
    // Each OCR language is checked against the installed data before the run, so "--ocr-lang
    // eng+deu" with only eng installed stops at once with status 2 and lists the languages that
    // are installed.
    if (s.ocr) {
        const QStringList installed = ocr::installedLanguages();
        if (const QStringList missing = ocr::missingLanguages(s.ocrLanguages, installed); !missing.isEmpty())
            throw UsageError{
                QStringLiteral("OCR language not installed: %1 (installed: %2)")
                    .arg(missing.join(QStringLiteral(", ")), installed.join(QStringLiteral(", ")))};
    }
    return line;
}

} // namespace tabulark::batch
