/*
 * Checks ColumnFinder::rows, which turns a page's positioned words into rows of text cells. Words
 * are gathered into lines, wrapped lines are joined to the row they belong to, and gaps that run
 * down the lines of a table become column boundaries. Prose, code, spaced figures and justified
 * text stay in one cell. Test pages come from drawn, which places monospaced text so that every
 * position follows from character columns and line numbers. A finder carries columns from one call
 * of rows to the next, the finder made with true keeps only tables, and linesLookedAt lets one
 * test bound the work on a huge page.
 */
#include "extract/layout/columnfinder.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace tabulark::extract::layout {
namespace {

using Rows = std::vector<QStringList>;

// A page drawn as text in a monospaced font: each character is 6 points wide
// and 10 high, each
// line 14 points below the one above (an empty line leaves its place empty);
// runs of characters without a space are words. `tops` moves lines to other
// heights, `sizes` scales a line's characters (0.5 for small print).
PageWords drawn(const std::vector<const char*>& lines, const std::vector<double>& tops = {},
                const std::vector<double>& sizes = {}) {
    PageWords page;
    // Words are pushed line by line, left to right, so the page's word list comes in reading
    // order.
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]);
        // A line without a given top stands at 14 times its index, whatever the lines before it
        // hold. In the paragraph case, index 6 stands at 84, 28 points below the last table row at
        // 56; that distance is the gap the empty line leaves.
        const double top = i < tops.size() ? tops[i] : double(i) * 14;
        // Sizes past the end of the list fall back to 1, so only the lines a case names are
        // scaled.
        const double size = i < sizes.size() ? sizes[i] : 1;
        // Width and height scale together: at 0.5 a character is 3 points wide and 5 high. The
        // small print at tops 42 and 48 therefore has boxes from 42 to 47 and from 48 to 53, which
        // do not touch.
        const double character = 6 * size;
        const double height = 10 * size;
        // A word's left edge is its first character's index times the character width, and its
        // right edge is the index just past its last character times that width. At full size,
        // Item at index 7 spans x 42 to 66.
        for (qsizetype at = 0; at < line.size();) {
            if (line[at] == QLatin1Char(' ')) {
                ++at;
                continue;
            }
            // indexOf gives -1 when no space follows, so the last word of a line runs to the
            // line's end.
            qsizetype end = line.indexOf(QLatin1Char(' '), at);
            if (end < 0)
                end = line.size();
            // Words are built as text, left, top, right, bottom. y grows down the page, so a later
            // line has a larger top.
            page.words.push_back(
                {line.mid(at, end - at), double(at) * character, top, double(end) * character, top + height});
            at = end;
        }
    }
    return page;
}

// Turns UTF-8 literals into a row of cells, so expected rows holding signs such as £ compare equal
// to the decoded text.
QStringList cells(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// Each case is one page. Cells join a cell's words with single spaces, whatever the gap between
// them. In the prose case, the second line's gap after days spans x 72 to 108, but the first
// line's shop sits at x 72 to 96 across it. The expected output keeps that line as one cell, "on
// most days of the week, but on Sundays it".
TEST(ColumnFinder, OnePage) {
    const struct {
        const char* name;
        PageWords page;
        // Rows come in reading order, each with one string per column of the table it belongs to
        // and an empty string for an empty cell. A line outside any table is a row of one cell. In
        // the empty-cells case the Qty column spans x 48 to 66 and Pear's line has no word there,
        // so its row reads Pear, empty, green, and green is not moved one cell left.
        Rows rows;
    } cases[] = {
        {"aligned columns, multi-word cells, right-aligned numbers",
         drawn({
             "Code   Item                    Price",
             "L-100  Storm lantern, large    24.50",
             "L-120  Brass lantern        1,238.00",
             "W-010  Cotton wick              3.20",
         }),
         {cells({"Code", "Item", "Price"}), cells({"L-100", "Storm lantern, large", "24.50"}),
          cells({"L-120", "Brass lantern", "1,238.00"}), cells({"W-010", "Cotton wick", "3.20"})}},
        {"a wide gap in one line of prose",
         drawn({
             "The lantern shop opens at nine and closes late",
             "on most days      of the week, but on Sundays it",
             "opens only for the afternoon, from one to five.",
         }),
         {cells({"The lantern shop opens at nine and closes late"}),
          cells({"on most days of the week, but on Sundays it"}),
          cells({"opens only for the afternoon, from one to five."})}},
        {"empty cells keep their place",
         drawn({
             "Name    Qty   Note",
             "Apple   3     ripe",
             "Pear          green",
             "Plum    7",
         }),
         {cells({"Name", "Qty", "Note"}), cells({"Apple", "3", "ripe"}), cells({"Pear", "", "green"}),
          cells({"Plum", "7", ""})}},
        {"a wrapped cell joins its row",
         drawn({
             "Code   Item              Price",
             "A-1    Lantern with a    12.00",
             "       brass handle",
             "A-2    Wick               3.20",
         }),
         {cells({"Code", "Item", "Price"}), cells({"A-1", "Lantern with a brass handle", "12.00"}),
          cells({"A-2", "Wick", "3.20"})}},
        {"a row further apart than the wrapped lines stays a row",
         drawn(
             {
                 "Code   Item              Price",
                 "A-1    Lantern with a    12.00",
                 "       brass handle",
                 "       Spare glass        3.20",
             },
             {0, 20, 32, 52}),
         {cells({"Code", "Item", "Price"}), cells({"A-1", "Lantern with a brass handle", "12.00"}),
          cells({"", "Spare glass", "3.20"})}},
        {"a wrapped cell centred in its row",
         drawn(
             {
                 "Code   Item              Price",
                 "A-1    Wick               3.20",
                 "       Lantern with a",
                 "A-2    brass handle      12.00",
                 "       and a glass",
             },
             {0, 20, 40, 50, 60}),
         {cells({"Code", "Item", "Price"}), cells({"A-1", "Wick", "3.20"}),
          cells({"A-2", "Lantern with a brass handle and a glass", "12.00"})}},
        {"a space a justified cell stretched is no column",
         drawn({
             "Code   Item                        Qty",
             "W-10   Oak lamp                     13",
             "W-11   Storm wick,    spare         23",
             "       Storm lantern, small",
             "W-12   Brass shade                  12",
         }),
         {cells({"Code", "Item", "Qty"}), cells({"W-10", "Oak lamp", "13"}),
          cells({"W-11", "Storm wick, spare Storm lantern, small", "23"}),
          cells({"W-12", "Brass shade", "12"})}},
        {"a cell's text justified in a monospaced font: its stretched spaces line up, yet part no columns",
         // As groff sets a narrow text block of a table in Courier: each
         // full line flush at both edges, its spaces evenly stretched, some
         // lined up by chance on several lines; the first row's spaces as
         // wide as the column gaps beside them, the second's one space.
         drawn({
             "Code   Description             Size     Price",
             "C-700  Oak  shade,  with  Tin  medium  462.58",
             "       with    Iron    hooks,",
             "       small     with     Tin",
             "       burner, spare",
             "C-701  Copper        lantern,  small    27.80",
             "       small",
             "C-702  Glass   lamp,   medium  spare   225.70",
             "       lanterns,   oak   wick",
             "       with    Tin    burner,",
             "       spare",
             "C-703  Iron    wick,    small  medium  397.98",
             "       with    Oak    shades,",
             "       large",
         }),
         {cells({"Code", "Description", "Size", "Price"}),
          cells({"C-700", "Oak shade, with Tin with Iron hooks, small with Tin burner, spare", "medium",
                 "462.58"}),
          cells({"C-701", "Copper lantern, small", "small", "27.80"}),
          cells({"C-702", "Glass lamp, medium lanterns, oak wick with Tin burner, spare", "spare", "225.70"}),
          cells({"C-703", "Iron wick, small with Oak shades, large", "medium", "397.98"})}},
        {"prose justified in a monospaced font, its stretched spaces lined up on a few lines",
         drawn({
             "by  the  harbour  where  three",
             "makers   still   shape   every",
             "brass    shade    and    glass",
             "chimney     the     way     it",
             "was     done     a     hundred",
             "years ago.",
         }),
         {cells({"by the harbour where three"}), cells({"makers still shape every"}),
          cells({"brass shade and glass"}), cells({"chimney the way it"}), cells({"was done a hundred"}),
          cells({"years ago."})}},
        {"rows without a first cell are no continuations of each other",
         drawn({
             "        Suffix   Units",
             "        b        Blocks",
             "        k        Kilobytes",
             "Total   2",
         }),
         {cells({"", "Suffix", "Units"}), cells({"", "b", "Blocks"}), cells({"", "k", "Kilobytes"}),
          cells({"Total", "2", ""})}},
        {"the two lines of a cell close around its row stay two lines",
         drawn(
             {
                 "Code   Item              Price",
                 "A-1    Wick               3.20",
                 "       Lantern with a",
                 "A-2                      12.00",
                 "       brass handle",
             },
             {0, 20, 40, 44, 48}),
         {cells({"Code", "Item", "Price"}), cells({"A-1", "Wick", "3.20"}),
          cells({"A-2", "Lantern with a brass handle", "12.00"})}},
        {"cells centred beside cells of two and of three lines",
         drawn(
             {
                 "Code   Item                   Price",
                 "       Lantern with a",
                 "A-1                           12.00",
                 "       brass handle",
                 "       Spare glass for a",
                 "A-2    lantern with a          3.20",
                 "       brass handle",
             },
             {0, 20, 25.5, 31, 47, 58, 69}),
         {cells({"Code", "Item", "Price"}), cells({"A-1", "Lantern with a brass handle", "12.00"}),
          cells({"A-2", "Spare glass for a lantern with a brass handle", "3.20"})}},
        {"rows set solid whose boxes overlap a little, as OCR's taller boxes do, stay rows",
         drawn({"Code   Item              Price", "A-1    Lamp              12.00",
                "A-2    Wick               3.20", "A-3    Oil                8.10"},
               {0, 7, 14, 21}),
         {cells({"Code", "Item", "Price"}), cells({"A-1", "Lamp", "12.00"}), cells({"A-2", "Wick", "3.20"}),
          cells({"A-3", "Oil", "8.10"})}},
        {"lines of small print below a table stay rows of their own",
         drawn(
             {
                 "Code   Item              Price",
                 "A-1    Lamp              12.00",
                 "A-2    Wick               3.20",
                 "* taxed",
                 "** net",
             },
             {0, 14, 28, 42, 48}, {1, 1, 1, 0.5, 0.5}),
         {cells({"Code", "Item", "Price"}), cells({"A-1", "Lamp", "12.00"}), cells({"A-2", "Wick", "3.20"}),
          cells({"* taxed", "", ""}), cells({"** net", "", ""})}},
        {"a paragraph above and below a table",
         drawn({
             "Quarterly figures of the lantern shop, as sold",
             "",
             "Month    Sold   Returned",
             "April    120    4",
             "May      98     11",
             "",
             "All figures are counted at the end of each month.",
         }),
         {cells({"Quarterly figures of the lantern shop, as sold"}), cells({"Month", "Sold", "Returned"}),
          cells({"April", "120", "4"}), cells({"May", "98", "11"}),
          cells({"All figures are counted at the end of each month."})}},
        {"two tables one below the other",
         drawn({
             "Name   Age",
             "Ann    31",
             "Bob    42",
             "",
             "City          Country     Code",
             "Oslo          Norway      NO",
             "Lyon          France      FR",
         }),
         {cells({"Name", "Age"}), cells({"Ann", "31"}), cells({"Bob", "42"}),
          cells({"City", "Country", "Code"}), cells({"Oslo", "Norway", "NO"}),
          cells({"Lyon", "France", "FR"})}},
        {"two tables side by side",
         drawn({
             "Name   Age           City    Code",
             "Ann    31            Oslo    NO",
             "Bob    42            Lyon    FR",
         }),
         {cells({"Name", "Age", "City", "Code"}), cells({"Ann", "31", "Oslo", "NO"}),
          cells({"Bob", "42", "Lyon", "FR"})}},
        {"a heading with a wide gap above a table",
         drawn({
             "Price list                   March",
             "Code   Item      Unit        Price",
             "A-1    Lamp      each        12.00",
             "A-2    Oil       litre        4.95",
         }),
         {cells({"Price list March"}), cells({"Code", "Item", "Unit", "Price"}),
          cells({"A-1", "Lamp", "each", "12.00"}), cells({"A-2", "Oil", "litre", "4.95"})}},
        {"figures a space apart below headings as close, one pair alike a number's thousands",
         drawn({
             "Year  Jan Febr  Mar",
             "2000 6505 5960  907",
             "2001  385 4987 1139",
             "2002 4088  100  907",
         }),
         {cells({"Year", "Jan", "Febr", "Mar"}), cells({"2000", "6505", "5960", "907"}),
          cells({"2001", "385", "4987", "1139"}), cells({"2002", "4088", "100", "907"})}},
        {"numbers whose thousands are set apart by a space stay whole in a table of figures",
         drawn({
             "Year Jan   Feb",
             "2000 980 1 234",
             "2001 775 2 500",
             "2002 120 3 999",
         }),
         {cells({"Year", "Jan", "Feb"}), cells({"2000", "980", "1 234"}), cells({"2001", "775", "2 500"}),
          cells({"2002", "120", "3 999"})}},
        {"figures a space apart under headings over each column, 3-digit ones too, and times beside a town",
         drawn({
             "Town  dep  dep  dep  Q1  Q2",
             "Aston 6.15 7.15 8.15 120 340",
             "Brook 6.32 7.32 8.32 130 350",
             "Clay  6.50 7.50 8.50 140 360",
         }),
         {cells({"Town", "dep", "dep", "dep", "Q1", "Q2"}),
          cells({"Aston", "6.15", "7.15", "8.15", "120", "340"}),
          cells({"Brook", "6.32", "7.32", "8.32", "130", "350"}),
          cells({"Clay", "6.50", "7.50", "8.50", "140", "360"})}},
        {"figures one character from the notes after them, under headings as close",
         drawn({
             "Region   Q1    Q4 Note",
             "North   251  1631 checked",
             "South   305   206",
             "East    419       noted",
             "West    120  4190 ok",
         }),
         {cells({"Region", "Q1", "Q4", "Note"}), cells({"North", "251", "1631", "checked"}),
          cells({"South", "305", "206", ""}), cells({"East", "419", "", "noted"}),
          cells({"West", "120", "4190", "ok"})}},
        {"figures in a column of text below a first row of data stay in their cells",
         drawn({
             "SET DSKn 7320  unit n is a drum (unit n+1 is disabled)",
             "SET DSKn 1301  unit n is a 1301 disk (unit n+1 is the same)",
             "SET DSKn 1302  unit n is a 1302 disk (unit n+1 is the same)",
         }),
         {cells({"SET DSKn 7320", "unit n is a drum (unit n+1 is disabled)"}),
          cells({"SET DSKn 1301", "unit n is a 1301 disk (unit n+1 is the same)"}),
          cells({"SET DSKn 1302", "unit n is a 1302 disk (unit n+1 is the same)"})}},
        {"a heading of two words over short figures stays one cell",
         drawn({
             "Item        Unit price",
             "Lamp             12.00",
             "Wick              3.20",
             "Oil               4.95",
         }),
         {cells({"Item", "Unit price"}), cells({"Lamp", "12.00"}), cells({"Wick", "3.20"}),
          cells({"Oil", "4.95"})}},
        {"account numbers a space apart under a heading of one word stay whole",
         drawn({
             "Accounts:",
             "DE89 3704 0044 0532 0130 00",
             "DE44 5001 0517 5407 3249 31",
             "DE12 5001 0517 0648 4898 90",
         }),
         {cells({"Accounts:"}), cells({"DE89 3704 0044 0532 0130 00"}),
          cells({"DE44 5001 0517 5407 3249 31"}), cells({"DE12 5001 0517 0648 4898 90"})}},
        {"a table with a column gap below a heading comes before a table of figures there",
         drawn({
             "Date       Amount Balance",
             "01.03.2024 -12.00  845.20",
             "02.03.2024 -50.00  795.20",
             "04.03.2024 100.00  895.20",
             "Date       Debit Credit",
             "01.03.2024 12.00 845.20",
             "02.03.2024 50.00 795.20",
             "04.03.2024 10.00 895.20",
         }),
         {cells({"Date Amount Balance"}), cells({"01.03.2024 -12.00", "845.20"}),
          cells({"02.03.2024 -50.00", "795.20"}), cells({"04.03.2024 100.00", "895.20"}),
          cells({"Date", "Debit", "Credit"}), cells({"01.03.2024", "12.00", "845.20"}),
          cells({"02.03.2024", "50.00", "795.20"}), cells({"04.03.2024", "10.00", "895.20"})}},
        {"numbers a space apart in lines of code are no columns",
         drawn({
             "(place-fret 5 3 1)",
             "(place-fret 4 5 2)",
             "(place-fret 3 5 3)",
         }),
         {cells({"(place-fret 5 3 1)"}), cells({"(place-fret 4 5 2)"}), cells({"(place-fret 3 5 3)"})}},
        {"an invoice's totals under its last line are rows of their own",
         drawn({
             "Code  Item      Qty         VAT   Amount",
             "A-1   Lamp        2         20%    24.00",
             "A-2   Wick        5          0%     3.20",
             "                       Subtotal    27.20",
             "                            VAT     4.80",
             "                      Total due    32.00",
         }),
         {cells({"Code", "Item", "Qty", "VAT", "Amount"}), cells({"A-1", "Lamp", "2", "20%", "24.00"}),
          cells({"A-2", "Wick", "5", "0%", "3.20"}), cells({"", "", "", "Subtotal", "27.20"}),
          cells({"", "", "", "VAT", "4.80"}), cells({"", "", "", "Total due", "32.00"})}},
        {"an invoice's totals set off by an empty line keep their figures in the columns above",
         drawn({
             "Item            Qty    Unit   Amount",
             "Brass lantern     8   33.63   269.04",
             "Tin bucket        6   58.09   348.54",
             "",
             "                        Net   617.58",
             "                        VAT   123.52",
             "                      Total   741.10",
             "",
             "Payment within 30 days. Thank you for your order.",
         }),
         {cells({"Item", "Qty", "Unit", "Amount"}), cells({"Brass lantern", "8", "33.63", "269.04"}),
          cells({"Tin bucket", "6", "58.09", "348.54"}), cells({"", "", "Net", "617.58"}),
          cells({"", "", "VAT", "123.52"}), cells({"", "", "Total", "741.10"}),
          cells({"Payment within 30 days. Thank you for your order."})}},
        {"version numbers one character after amounts are a column of their own",
         drawn({
             "Stop      Fare Version",
             "Ashby   £12.18 1.1.2",
             "Kings   £32.26 1.8.15",
             "Port     £0.85 1.3.1",
         }),
         {cells({"Stop", "Fare", "Version"}), cells({"Ashby", "£12.18", "1.1.2"}),
          cells({"Kings", "£32.26", "1.8.15"}), cells({"Port", "£0.85", "1.3.1"})}},
        {"a cell of five lines centred beside its row's one line",
         drawn(
             {
                 "Code   Item                    Price",
                 "       Lantern with a",
                 "       brass handle and",
                 "A-1    a glass chimney         12.00",
                 "       for the porch",
                 "       light",
                 "A-2    Wick                     3.20",
             },
             {0, 24, 36, 48, 60, 72, 96}),
         {cells({"Code", "Item", "Price"}),
          cells({"A-1", "Lantern with a brass handle and a glass chimney for the porch light", "12.00"}),
          cells({"A-2", "Wick", "3.20"})}},
        {"numbered lines above a labelled row, apart from the heading, stay rows of their own",
         drawn(
             {
                 "Unit    No   Use",
                 "         0   access 0, module 0",
                 "         1   access 1, module 0",
                 "         2   access 0, module 1",
                 "drum     3   access 1, module 1",
             },
             {0, 24, 36, 48, 60}),
         {cells({"Unit", "No", "Use"}), cells({"", "0", "access 0, module 0"}),
          cells({"", "1", "access 1, module 0"}), cells({"", "2", "access 0, module 1"}),
          cells({"drum", "3", "access 1, module 1"})}},
        {"names set to the left and values to the right, a wide gap between",
         drawn({
             "Invoice          INV-2024-0042",
             "Issued              3 Apr 2025",
             "Due                May 3, 2025",
             "Phone         +44 20 7946 0834",
             "Total due        USD 15,333.53",
         }),
         {cells({"Invoice", "INV-2024-0042"}), cells({"Issued", "3 Apr 2025"}), cells({"Due", "May 3, 2025"}),
          cells({"Phone", "+44 20 7946 0834"}), cells({"Total due", "USD 15,333.53"})}},
        {"names and values above the lines of an invoice, in the lines' first and last columns",
         drawn({
             "Invoice                                INV-42",
             "Issued                             3 Apr 2025",
             "Due                               May 3, 2025",
             "Code      Item     Qty    VAT           Total",
             "A-1       Lamp       2    20%           24.00",
             "A-2       Wick       5     0%            3.20",
         }),
         {cells({"Invoice", "INV-42"}), cells({"Issued", "3 Apr 2025"}), cells({"Due", "May 3, 2025"}),
          cells({"Code", "Item", "Qty", "VAT", "Total"}), cells({"A-1", "Lamp", "2", "20%", "24.00"}),
          cells({"A-2", "Wick", "5", "0%", "3.20"})}},
        {"headings centred in their columns, reaching into the gaps beside them",
         drawn({
             "  Code                       Item              Unit          Price",
             "L-100   Brass wick, small               litre             2,400.63",
             "L-101   Brass lamp, spare               pair              1,928.22",
             "L-102   Iron holder, medium             pack of 10           67.45",
             "L-103   Oak hook                        each                 12.00",
         }),
         {cells({"Code", "Item", "Unit", "Price"}),
          cells({"L-100", "Brass wick, small", "litre", "2,400.63"}),
          cells({"L-101", "Brass lamp, spare", "pair", "1,928.22"}),
          cells({"L-102", "Iron holder, medium", "pack of 10", "67.45"}),
          cells({"L-103", "Oak hook", "each", "12.00"})}},
        {"a heading of two lines centred beside the others",
         drawn(
             {
                 "                                Unit price",
                 "Code   Item            Unit",
                 "                                incl. VAT",
                 "L-100  Storm lantern   pair       1,249.77",
                 "L-101  Tin hook        each       1,550.87",
             },
             {0, 6, 12, 30, 44}),
         {cells({"Code", "Item", "Unit", "Unit price incl. VAT"}),
          cells({"L-100", "Storm lantern", "pair", "1,249.77"}),
          cells({"L-101", "Tin hook", "each", "1,550.87"})}},
        {"headings centred over two columns each, the corner empty: each merged over its two",
         drawn({
             "              Q1 2024         Q2 2024",
             "Item       Units   Sales   Units   Sales",
             "Lamp          12  120.00      14  140.00",
             "Wick           5    3.20       7    4.48",
         }),
         {cells({"", "Q1 2024", "\x1D", "Q2 2024", "\x1D"}),
          cells({"Item", "Units", "Sales", "Units", "Sales"}),
          cells({"Lamp", "12", "120.00", "14", "140.00"}), cells({"Wick", "5", "3.20", "7", "4.48"})}},
        {"two tables side by side whose rows stand at heights of their own",
         drawn(
             {
                 "Name   Age",
                 "                     City    Code",
                 "Ann    31",
                 "                     Oslo    NO",
                 "Bob    42",
                 "                     Lyon    FR",
             },
             {0, 9, 18, 27, 36, 45}),
         {cells({"Name", "Age", "City", "Code"}), cells({"Ann", "31", "Oslo", "NO"}),
          cells({"Bob", "42", "Lyon", "FR"})}},
        {"a currency sign the converter gives apart from its amount, touching it, stays on it",
         PageWords{1,
                   {{QStringLiteral("Total"), 0, 0, 30, 10},
                    {QStringLiteral("\u20AC"), 36, 0, 42, 10},
                    {QStringLiteral("803.23"), 42, 0, 78, 10}}},
         {cells({"Total \u20AC803.23"})}},
        {"a heading whose words stand a space apart across the gaps of the figures below",
         // As a typesetter sets a dense table: each heading word within its
         // column, a space of the heading's wider letters from the next
         // column's, which makes its phrases run across the gaps.
         PageWords{1,
                   {{QStringLiteral("Region"), 0, 0, 36, 10},
                    {QStringLiteral("Q1"), 52, 0, 68, 10},
                    {QStringLiteral("2023"), 71, 0, 93, 10},
                    {QStringLiteral("Q2"), 100, 0, 116, 10},
                    {QStringLiteral("2023"), 119, 0, 143, 10},
                    {QStringLiteral("Centre"), 0, 14, 36, 24},
                    {QStringLiteral("123,456"), 51, 14, 93, 24},
                    {QStringLiteral("234,567"), 99, 14, 141, 24},
                    {QStringLiteral("North"), 0, 28, 30, 38},
                    {QStringLiteral("1,234"), 63, 28, 93, 38},
                    {QStringLiteral("n/a"), 123, 28, 141, 38},
                    {QStringLiteral("South"), 0, 42, 30, 52},
                    {QStringLiteral("12,345"), 57, 42, 93, 52}}},
         {cells({"Region", "Q1 2023", "Q2 2023"}), cells({"Centre", "123,456", "234,567"}),
          cells({"North", "1,234", "n/a"}), cells({"South", "12,345", ""})}},
        {"an empty page", PageWords{}, {}},
    };
    // A failing case names itself through the streamed name, since the rows alone seldom show
    // which page they came from.
    for (const auto& c : cases) {
        // Each case gets a new finder, because a finder keeps what it found on the page it last
        // read, and TableOverTwoPages shows that this shapes the next page's rows.
        ColumnFinder finder;
        // In the invoice totals, Subtotal ends at character 30, as VAT and 20% above it do, and
        // the expected row puts it in the VAT column behind three empty cells. Touching boxes join
        // without a space: the euro sign ends at x 42 where 803.23 starts, giving €803.23, while
        // Total, 6 points away, joins with a space. A heading centred over two columns fills the
        // first of them and puts \x1D in the second, as Q1 2024 and Q2 2024 do.
        EXPECT_EQ(finder.rows(c.page), c.rows) << c.name;
    }
}

// One finder reads a first page and then a second, so the second page is read with what the finder
// kept from the first.
TEST(ColumnFinder, TableOverTwoPages) {
    // Four columns, starting at characters 0, 7, 17 and 26; Note is the column the second page
    // leaves empty.
    const PageWords first = drawn({
        "Code   Item      Note     Price",
        "A-1    Lamp      new      12.00",
        "A-2    Wick      old       3.20",
    });
    const struct {
        const char* name;
        PageWords second;
        Rows rows;
    } cases[] = {
        {"edges line up: the columns stay, the empty one too",
         drawn({
             "A-3    Hook               2.10",
             "A-4    Oil                4.95",
         }),
         {cells({"A-3", "Hook", "", "2.10"}), cells({"A-4", "Oil", "", "4.95"})}},
        {"one row left for the next page, then a note",
         drawn({
             "A-3    Hook               2.10",
             "",
             "",
             "Prices include tax.",
         }),
         {cells({"A-3", "Hook", "", "2.10"}), cells({"Prices include tax."})}},
        {"another table: columns of its own",
         drawn({
             "Region                Sales   Share",
             "North                 1,200   40%",
         }),
         {cells({"Region", "Sales", "Share"}), cells({"North", "1,200", "40%"})}},
    };
    for (const auto& c : cases) {
        ColumnFinder finder;
        // The first page's rows must be taken before the second page's, because what the finder
        // keeps comes from that call. Each case starts a new finder, so no second page sees
        // another case's columns.
        ASSERT_EQ(finder.rows(first).size(), 3U);
        // In the first case the Hook and Oil lines have no word near Note's x 102, yet the
        // expected rows keep an empty Note cell there. The note after two empty lines stays a
        // one-cell row. A page whose lines do not match the kept edges gets columns of its own.
        EXPECT_EQ(finder.rows(c.second), c.rows) << c.name;
    }
}

// Only tables: the title, the prose, a bulleted list and the note go; an
// empty row parts two tables, but not a table from its continuation on the
// next page.
TEST(ColumnFinder, OnlyTables) {
    // Made with true, the finder drops rows that belong to no table. That includes the bulleted
    // lines, although their bullets stand a wide gap from their text. One finder reads both pages
    // in turn, since the second call's result depends on the first.
    ColumnFinder finder(true);
    EXPECT_EQ(finder.rows(drawn({
                  "Price list for the spring",
                  "",
                  "Code   Item      Price",
                  "A-1    Lamp      12.00",
                  "",
                  "Our shops:",
                  "",
                  "•    Lamps and wicks in every size",
                  "      • Hooks",
                  "•    Oil by the litre",
                  "",
                  "Our terms are set out below in full.",
                  "",
                  "Region        Sales    Share",
                  "North         1,200    40%",
              })),
              Rows({cells({"Code", "Item", "Price"}), cells({"A-1", "Lamp", "12.00"}), cells({""}),
                    cells({"Region", "Sales", "Share"}), cells({"North", "1,200", "40%"})}));
    // The second page's first line carries on the Region table that ended the first page, so it
    // comes out with no empty row before it. The rounding note, two empty lines further down, is
    // dropped.
    EXPECT_EQ(finder.rows(drawn({
                  "South         3,400    60%",
                  "",
                  "",
                  "Figures are rounded.",
              })),
              Rows({cells({"South", "3,400", "60%"})}));
}

// A table set sideways, or on a page the PDF turns for showing, comes from
// the converter with its words on end, its lines running down or up the page.
TEST(ColumnFinder, TurnedPagesReadInTheirTextsDirection) {
    // Read upright, this page gives four rows: the heading, two data rows and the note. The empty
    // line gives no row of its own.
    const PageWords upright = drawn({
        "Code   Item                    Price",
        "L-100  Storm lantern, large    24.50",
        "L-120  Brass lantern        1,238.00",
        "",
        "Prices include tax.",
    });
    // Returns a copy of the upright page with every word passed through turn. Text and word order
    // stay the same; only the boxes move.
    const auto turned = [&](const std::function<Word(const Word&)>& turn) {
        PageWords page = upright;
        std::ranges::transform(page.words, page.words.begin(), turn);
        return page;
    };
    const struct {
        const char* name;
        PageWords page;
    } cases[] = {
        {"lines running down, one after another to the left", turned([](const Word& w) {
             // A quarter turn on a 1000-point page. The new left is 1000 minus the old bottom and
             // the new top is the old left, so words along a line go down the page, and a later
             // line, lower when upright, lands further left.
             return Word{w.text, 1000 - w.bottom, w.left, 1000 - w.top, w.right};
         })},
        {"lines running up, one after another to the right", turned([](const Word& w) {
             // The other quarter turn. The new top is 1000 minus the old right, so words along a
             // line climb the page, and a later line, with a larger old top and bottom, lies
             // further right.
             return Word{w.text, w.top, 1000 - w.right, w.bottom, 1000 - w.left};
         })},
        {"upside down", turned([](const Word& w) {
             // A half turn mirrors both axes. Each new edge comes from the opposite old one, such
             // as the new left from 1000 minus the old right, so every box keeps left below right
             // and top below bottom.
             return Word{w.text, 1000 - w.right, 1000 - w.bottom, 1000 - w.left, 1000 - w.top};
         })},
    };
    // The upright reading is the yardstick. Each turned page must give the same rows cell for
    // cell, and the boxes are all that differ between the cases.
    const Rows expected = ColumnFinder().rows(upright);
    // Checked first, so that an upright reading that came out empty or with the wrong count cannot
    // let the turned cases pass by matching it.
    ASSERT_EQ(expected.size(), 4U);
    for (const auto& c : cases)
        EXPECT_EQ(ColumnFinder().rows(c.page), expected) << c.name;
}

// A hostile page of 200,000 words keeps the finder's work in proportion to
// its lines: each line is looked at a few times for each gap of its table
// (here at most four), never once for every line before it. A table of many rows, and a page
// whose gap keeps one line's text on each side (never a column, yet open to
// the last line), both used to take the square of their lines.
TEST(ColumnFinder, WorkGrowsWithTheLinesOfAHugePage) {
    // Twenty thousand lines of ten words give the table its 200,000 words. The alternating page
    // has ten times as many lines, all but the first with one word.
    constexpr int kLines = 20000;
    const auto table = [] {
        PageWords page;
        // Column c spans x 60c to 60c+20 on every line, and line l sits at y 14l. Every line
        // therefore shares the same nine gaps of 40 points, and the lines are spaced like drawn's.
        for (int line = 0; line < kLines; ++line)
            for (int column = 0; column < 10; ++column)
                page.words.push_back({QStringLiteral("w%1").arg(column), 60.0 * column, 14.0 * line,
                                      60.0 * column + 20, 14.0 * line + 10});
        return page;
    };
    const auto alternating = [] {
        // The first line has words at x 0-10 and 200-210, opening a gap from 10 to 200 that no
        // later word crosses. Each later line has a word on just one side of that gap.
        PageWords page{1, {{QStringLiteral("a"), 0, 0, 10, 10}, {QStringLiteral("b"), 200, 0, 210, 10}}};
        for (int line = 1; line < kLines * 10; ++line) {
            // Odd lines take the left side and even lines the right, so no two neighbouring lines
            // have their word on the same side.
            const double left = line % 2 ? 0 : 200;
            page.words.push_back({QStringLiteral("w"), left, 14.0 * line, left + 10, 14.0 * line + 10});
        }
        return page;
    };
    const struct {
        const char* name;
        PageWords page;
        // One row per line on both pages: 20,000 for the table and 200,000 for the alternating
        // page.
        size_t rows;
        // The bounds allow four looks per line for each gap. Nine gaps over 20,000 lines give
        // 720,000 for the table; the single gap over 200,000 lines gives 800,000.
        size_t mostLooked; // lines looked at
    } cases[] = {
        {"a table of ten columns", table(), kLines, 4 * 9 * size_t(kLines)},
        {"a gap with text on one side a line", alternating(), 10 * size_t(kLines), 4 * 10 * size_t(kLines)},
    };
    for (const auto& c : cases) {
        ColumnFinder finder;
        const Rows rows = finder.rows(c.page);
        EXPECT_EQ(rows.size(), c.rows) << c.name;
        // The count is read after rows returns, from the finder that did the work. Work that grew
        // with the square of the lines would exceed the bound many times over: 20,000 squared is
        // 400 million.
        EXPECT_LE(finder.linesLookedAt(), c.mostLooked) << c.name;
    }
    // A separate finder is used for the content check, so its work plays no part in the counts
    // above.
    ColumnFinder finder;
    // Besides the count, the content must hold: the last of 20,000 rows still has all ten words in
    // column order. Staying within the bound therefore cannot come from dropping or merging lines.
    EXPECT_EQ(finder.rows(table()).back(),
              cells({"w0", "w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8", "w9"}));
}

} // namespace
} // namespace tabulark::extract::layout
