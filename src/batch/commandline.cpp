#include "batch/commandline.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace tabulark::batch {

namespace {

const QString kCharsPrefix = QStringLiteral("chars=");

Split splitMode(const QString& value, QString& characters) {
    if (value == QLatin1String("none"))
        return Split::None;
    if (value == QLatin1String("space"))
        return Split::Space;
    if (value == QLatin1String("comma"))
        return Split::Comma;
    if (value == QLatin1String("tab"))
        return Split::Tab;
    if (value.startsWith(kCharsPrefix)) {
        characters = value.mid(kCharsPrefix.size());
        return Split::Characters;
    }
    throw UsageError{
        QStringLiteral("unknown split mode \"%1\" (none, space, comma, tab or chars=TEXT)").arg(value)};
}

bool hasSuffix(const QString& path, const char* suffix) {
    return QFileInfo(path).suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
}

} // namespace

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
        "  --split MODE        how lines are split into columns: none (default), space,\n"
        "                      comma, tab, or chars=TEXT (at every occurrence of TEXT)\n"
        "  --sheet-per-file    one sheet per file instead of one sheet for all\n"
        "  --source-columns    start every row with the PDF's file name and the page\n"
        "                      number the line came from\n"
        "  --files-from LIST   also import the paths LIST names, one a line, after any\n"
        "                      PATH given; - reads the list from standard input\n"
        "  --null              the names in LIST end in a NUL byte instead of a line end\n"
        "                      (as find -print0 writes them)\n"
        "  --ext EXT           extension of the files taken from folders (default pdf;\n"
        "                      * for every file)\n"
        "  --password          ask for each file's password on the terminal, without echo\n"
        "  -j, --jobs N        conversions run at once (default: the number of cores)\n"
        "  -q, --quiet         no progress display\n"
        "  --version           show the version and end\n"
        "  --help              show this help and end\n"
        "\n"
        "Exit status: 0 when every file was imported, 1 when some could not be read (they\n"
        "are listed on standard error) or nothing could be imported, 2 for a usage error or\n"
        "when the output cannot be written.\n");
}

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                    QStringLiteral("FILE"));
    const QCommandLineOption split(QStringLiteral("split"), QString(), QStringLiteral("MODE"));
    const QCommandLineOption sheetPerFile(QStringLiteral("sheet-per-file"));
    const QCommandLineOption sourceColumns(QStringLiteral("source-columns"));
    const QCommandLineOption extension(QStringLiteral("ext"), QString(), QStringLiteral("EXT"));
    const QCommandLineOption filesFrom(QStringLiteral("files-from"), QString(), QStringLiteral("LIST"));
    const QCommandLineOption nul(QStringLiteral("null"));
    const QCommandLineOption password(QStringLiteral("password"));
    const QCommandLineOption quiet(QStringList{QStringLiteral("q"), QStringLiteral("quiet")});
    const QCommandLineOption jobs(QStringList{QStringLiteral("j"), QStringLiteral("jobs")}, QString(),
                                  QStringLiteral("N"));
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption help(QStringLiteral("help"));
    parser.addOptions({output, split, sheetPerFile, sourceColumns, extension, filesFrom, nul, password, quiet,
                       jobs, version, help});
    // The parser expects the program name first.
    if (!parser.parse(QStringList{QStringLiteral("tabulark-batch")} + arguments))
        throw UsageError{parser.errorText()};

    CommandLine line;
    if (parser.isSet(help)) {
        line.request = Request::Help;
        return line;
    }
    if (parser.isSet(version)) {
        line.request = Request::Version;
        return line;
    }
    for (const auto& option : {output, split, extension, filesFrom})
        if (parser.values(option).size() > 1)
            throw UsageError{QStringLiteral("--%1 is given more than once").arg(option.names().constLast())};

    BatchSettings& s = line.settings;
    s.paths = parser.positionalArguments();
    s.output = parser.value(output);
    s.filesFrom = parser.value(filesFrom);
    s.nulSeparated = parser.isSet(nul);
    s.sheetPerFile = parser.isSet(sheetPerFile);
    s.sourceColumns = parser.isSet(sourceColumns);
    s.askPasswords = parser.isSet(password);
    s.quiet = parser.isSet(quiet);
    if (parser.isSet(jobs)) {
        bool number = false;
        s.jobs = parser.value(jobs).toInt(&number);
        if (!number || s.jobs < 1)
            throw UsageError{
                QStringLiteral("--jobs needs a whole number of at least 1: %1").arg(parser.value(jobs))};
    }
    if (parser.isSet(split))
        s.split = splitMode(parser.value(split), s.splitCharacters);
    if (parser.isSet(extension)) {
        s.extension = parser.value(extension);
        if (s.extension.startsWith(QLatin1Char('.')))
            s.extension.remove(0, 1);
        if (s.extension.isEmpty())
            throw UsageError{QStringLiteral("--ext needs an extension, or * for every file")};
    }

    if (s.output.isEmpty())
        throw UsageError{QStringLiteral("no output file given (-o FILE)")};
    if (!hasSuffix(s.output, "xlsx") && !hasSuffix(s.output, "csv"))
        throw UsageError{QStringLiteral("the output file must end in .xlsx or .csv: %1").arg(s.output)};
    if (s.sheetPerFile && hasSuffix(s.output, "csv"))
        throw UsageError{QStringLiteral("a .csv file holds one sheet; use .xlsx with --sheet-per-file")};
    if (s.nulSeparated && s.filesFrom.isEmpty())
        throw UsageError{QStringLiteral("--null needs --files-from LIST")};
    if (s.paths.isEmpty() && s.filesFrom.isEmpty())
        throw UsageError{QStringLiteral("no PDF files or folders given")};
    return line;
}

} // namespace tabulark::batch
