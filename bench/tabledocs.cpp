#include "tabledocs.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>

namespace tabulark::bench {

namespace {

const std::array<const char*, 24> kParagraphWords = {
    "the", "shop",   "keeps", "these", "figures", "for",   "every",   "season",
    "and", "checks", "them",  "twice", "before",  "they",  "are",     "sent",
    "out", "with",   "a",     "short", "note",    "about", "changes", "since"};

std::string paragraph(std::mt19937& random, int words) {
    std::string text;
    for (int i = 0; i < words; ++i) {
        text += (i ? " " : "");
        text += kParagraphWords[random() % kParagraphWords.size()];
    }
    return text + ".";
}

// An amount as a statement prints it: thousands grouped, two decimals.
std::string amount(double value, int decimals = 2) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.*f", decimals, std::abs(value));
    const std::string text(digits);
    std::string whole = text.substr(0, text.find('.'));
    const std::string fraction = text.substr(whole.size());
    for (int at = int(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(size_t(at), ",");
    return (value < 0 ? "-" : "") + whole + fraction;
}

std::string money(std::mt19937& random, double most, bool signedAmount = false) {
    std::uniform_real_distribution<double> share(0.5, most);
    return amount(share(random) * (signedAmount && random() % 3 == 0 ? -1 : 1));
}

const std::array<const char*, 8> kMaterials = {"Storm", "Brass", "Copper", "Glass",
                                               "Iron",  "Tin",   "Oak",    "Paper"};
const std::array<const char*, 8> kThings = {"lantern", "wick",   "chimney", "hook",
                                            "lamp",    "holder", "shade",   "burner"};
const std::array<const char*, 4> kSizes = {"large", "small", "medium", "spare"};
const std::array<const char*, 4> kUnits = {"each", "pair", "pack of 10", "litre"};

std::string item(std::mt19937& random) {
    return std::string(kMaterials[random() % 8]) + " " + kThings[random() % 8] + ", " + kSizes[random() % 4];
}

TableSpec priceList(std::mt19937& random, int rows) {
    TableSpec table;
    table.cells.push_back({"Code", "Item", "Unit", "Price"});
    for (int i = 0; i < rows; ++i)
        table.cells.push_back(
            {"L-" + std::to_string(100 + i), item(random), kUnits[random() % 4], money(random, 2500)});
    table.rightAligned = {false, false, false, true};
    return table;
}

TableSpec statement(std::mt19937& random, int rows) {
    TableSpec table;
    table.cells.push_back({"Date", "Description", "Debit", "Credit", "Balance"});
    for (int i = 0; i < rows; ++i) {
        const bool debit = random() % 2 == 0;
        char date[16];
        std::snprintf(date, sizeof date, "2024-03-%02d", 1 + i % 28);
        table.cells.push_back({date, "Order " + std::to_string(4000 + i) + " " + kThings[random() % 8],
                               debit ? money(random, 900) : "", debit ? "" : money(random, 900),
                               money(random, 40000, true)});
    }
    table.rightAligned = {false, false, true, true, true};
    return table;
}

TableSpec sparse(std::mt19937& random, int rows) {
    TableSpec table;
    table.cells.push_back({"Region", "Q1", "Q2", "Q3", "Q4", "Note"});
    const std::array<const char*, 6> regions = {"North", "South", "East", "West", "Centre", "Coast"};
    for (int i = 0; i < rows; ++i) {
        std::vector<std::string> row = {std::string(regions[i % 6]) + " " + std::to_string(i + 1)};
        for (int q = 0; q < 4; ++q)
            row.push_back(random() % 10 < 3 ? "" : std::to_string(random() % 5000));
        row.push_back(random() % 2 ? "" : std::string("checked ") + kSizes[random() % 4]);
        table.cells.push_back(row);
    }
    table.rightAligned = {false, true, true, true, true, false};
    return table;
}

TableSpec wrapped(std::mt19937& random, int rows) {
    TableSpec table;
    table.cells.push_back({"Code", "Description", "Qty", "Price"});
    for (int i = 0; i < rows; ++i)
        table.cells.push_back({"W-" + std::to_string(10 + i),
                               item(random) + (i % 2 ? " with " + item(random) + " and spare parts" : ""),
                               std::to_string(1 + random() % 40), money(random, 300)});
    table.rightAligned = {false, false, true, true};
    table.wrappedColumn = 1;
    return table;
}

TableSpec numbers(std::mt19937& random, int rows) {
    TableSpec table;
    table.cells.push_back({"Year", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug"});
    for (int i = 0; i < rows; ++i) {
        std::vector<std::string> row = {std::to_string(2000 + i)};
        for (int m = 0; m < 8; ++m)
            row.push_back(std::to_string(100 + random() % 9900));
        table.cells.push_back(row);
    }
    table.rightAligned = std::vector<bool>(9, true);
    table.narrow = true;
    // It takes only the width its cells need, so its columns stand about a
    // space apart.
    table.widthPercent = 0;
    return table;
}

// Stock of one site, under a heading of its own: names to the left, counts
// and amounts to the right, as a report sets them.
TableSpec stock(std::mt19937& random, int rows) {
    TableSpec table;
    table.cells.push_back({"Location", "Units", "Value", "Share"});
    const std::array<const char*, 6> places = {"Storage", "Shop floor", "Yard", "Back room", "Loft", "Van"};
    for (int i = 0; i < rows; ++i)
        table.cells.push_back({places[size_t(i) % places.size()], amount(double(100 + random() % 9000), 0),
                               money(random, 40000), std::to_string(1 + random() % 60) + "%"});
    table.rightAligned = {false, true, true, true};
    return table;
}

// An invoice's lines and, under them, its subtotal, tax and total: rows
// whose first cells are empty, their labels in the tax column.
TableSpec invoiceWithTotals(std::mt19937& random, int rows) {
    TableSpec table;
    table.cells.push_back({"Code", "Description", "Qty", "Price", "VAT", "Amount"});
    double subtotal = 0;
    double tax = 0;
    for (int i = 0; i < rows; ++i) {
        const int quantity = 1 + int(random() % 40);
        const double price = double(50 + random() % 90000) / 100;
        const bool taxed = random() % 4 != 0;
        subtotal += quantity * price;
        tax += taxed ? quantity * price * 0.2 : 0;
        table.cells.push_back({"I-" + std::to_string(300 + i), item(random), std::to_string(quantity),
                               amount(price), taxed ? "20%" : "0%", amount(quantity * price)});
    }
    table.cells.push_back({"", "", "", "", "Subtotal", amount(subtotal)});
    table.cells.push_back({"", "", "", "", "VAT", amount(tax)});
    table.cells.push_back({"", "", "", "", "Total due", amount(subtotal + tax)});
    table.rightAligned = {false, false, true, true, true, true};
    return table;
}

// An income statement: no heading over its first column, and section rows
// that carry no figures.
TableSpec incomeStatement(std::mt19937& random) {
    TableSpec table;
    table.cells.push_back({"", "Note", "2024", "2023"});
    const std::vector<std::pair<const char*, std::vector<const char*>>> sections = {
        {"Revenue", {"Sales of goods", "Services", "Rental income"}},
        {"Operating expenses", {"Salaries", "Rent and rates", "Depreciation", "Repairs"}},
        {"Finance costs", {"Interest paid", "Bank charges"}}};
    int note = 3;
    for (const auto& [section, lines] : sections) {
        table.cells.push_back({section, "", "", ""});
        for (const char* line : lines) {
            const bool cost = std::string(section) != "Revenue";
            auto figure = [&] {
                const std::string text = amount(double(1000 + random() % 400000), 0);
                return cost ? "(" + text + ")" : text;
            };
            table.cells.push_back({line, random() % 2 ? std::to_string(note++) : "", figure(), figure()});
        }
    }
    table.rightAligned = {false, true, true, true};
    return table;
}

// Eight quarters of figures a space apart, some not available, some blank.
TableSpec quarters(std::mt19937& random, int rows) {
    TableSpec table;
    table.cells.push_back({"Region"});
    for (const char* year : {"2023", "2024"})
        for (int q = 1; q <= 4; ++q)
            table.cells.front().push_back("Q" + std::to_string(q) + " " + year);
    const std::array<const char*, 6> regions = {"North", "South", "East", "West", "Centre", "Coast"};
    for (int i = 0; i < rows; ++i) {
        std::vector<std::string> row = {regions[size_t(i) % regions.size()]};
        for (int q = 0; q < 8; ++q) {
            const auto pick = random() % 10;
            row.push_back(pick == 0 ? "n/a" : pick == 1 ? "" : amount(double(random() % 2000000), 0));
        }
        table.cells.push_back(row);
    }
    table.rightAligned = std::vector<bool>(9, true);
    table.rightAligned.front() = false;
    table.narrow = true;
    // As wide as LibreOffice sets it with its figures a space apart; left to
    // the width its cells need, it breaks them.
    table.widthPercent = 90;
    return table;
}

// A catalogue whose descriptions wrap onto two to four lines, the other
// cells of a row centred top to bottom beside them.
TableSpec catalogue(std::mt19937& random, int rows) {
    TableSpec table;
    table.cells.push_back({"Code", "Description", "Size", "Price"});
    for (int i = 0; i < rows; ++i) {
        std::string description = item(random);
        for (auto more = random() % 4; more > 0; --more)
            description += " with " + item(random);
        table.cells.push_back(
            {"C-" + std::to_string(700 + i), description, kSizes[random() % 4], money(random, 500)});
    }
    table.rightAligned = {false, false, false, true};
    table.wrappedColumn = 1;
    table.middle = true;
    return table;
}

// Sales by quarter under headings that each span the two columns of their
// quarter.
TableSpec spannedQuarters(std::mt19937& random, int rows) {
    TableSpec table;
    table.cells.push_back({"", "Q1 2024", "", "Q2 2024", ""});
    table.headerSpans = {1, 2, 0, 2, 0};
    table.cells.push_back({"Item", "Units", "Sales", "Units", "Sales"});
    for (int i = 0; i < rows; ++i)
        table.cells.push_back({item(random), std::to_string(random() % 500), money(random, 9000),
                               std::to_string(random() % 500), money(random, 9000)});
    table.rightAligned = {false, true, true, true, true};
    return table;
}

// A price list whose price heading is too long for its column and wraps.
TableSpec wrappedHeading(std::mt19937& random, int rows) {
    TableSpec table = priceList(random, rows);
    table.cells.front()[3] = "Unit price incl. VAT";
    table.wrappedHeader = 3;
    table.widthPercent = 0; // so the heading wraps to the width of the prices
    return table;
}

std::string htmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

std::string htmlTable(const TableSpec& table, const std::string& face) {
    std::string html = std::string("<table") +
                       (table.widthPercent ? " width=\"" + std::to_string(table.widthPercent) + "%\"" : "") +
                       " cellspacing=\"0\" cellpadding=\"" + (table.narrow ? "1" : "4") + "\" border=\"" +
                       (table.ruled ? "1" : "0") + "\">\n";
    for (size_t r = 0; r < table.cells.size(); ++r) {
        if (r == 0)
            html += table.repeatHeader ? "<thead>" : "";
        html += "<tr>";
        for (size_t c = 0; c < table.cells[r].size(); ++c) {
            const int span = r == 0 && !table.headerSpans.empty() ? table.headerSpans[c] : 1;
            if (span == 0)
                continue;
            html += r == 0 && table.repeatHeader ? "<th" : "<td";
            if (span > 1)
                html += " colspan=\"" + std::to_string(span) + "\" align=\"center\"";
            else if (table.rightAligned[c])
                html += " align=\"right\"";
            if (table.middle)
                html += " valign=\"middle\"";
            // Only the wrapped column and heading may wrap: a narrow table
            // must not break dates.
            if (int(c) == table.wrappedColumn)
                html += " width=\"25%\"";
            else if (r == 0 && int(c) == table.wrappedHeader)
                html += " width=\"9%\"";
            else
                html += " nowrap";
            html += "><font face=\"" + face + "\" size=\"2\">" + htmlEscaped(table.cells[r][c]) + "</font>";
            html += r == 0 && table.repeatHeader ? "</th>" : "</td>";
        }
        html += "</tr>\n";
        if (r == 0 && table.repeatHeader)
            html += "</thead><tbody>\n";
    }
    return html + (table.repeatHeader ? "</tbody></table>\n" : "</table>\n");
}

} // namespace

std::vector<TableDocument> tableDocuments() {
    std::mt19937 random(2013);
    std::vector<TableDocument> documents;
    const std::array<const char*, 3> fonts = {"sans", "serif", "mono"};
    auto add = [&](const std::string& name, std::vector<TableSpec> tables, bool ruled) {
        TableDocument document{name, fonts[documents.size() % 3], {}};
        document.blocks.push_back({paragraph(random, 30), {}, {}});
        for (TableSpec& table : tables) {
            table.ruled = ruled;
            document.blocks.push_back({"", std::move(table), {}});
            document.blocks.push_back({paragraph(random, 20), {}, {}});
        }
        documents.push_back(std::move(document));
    };
    for (bool ruled : {false, true}) {
        const std::string suffix = ruled ? "-ruled" : "";
        add("prices" + suffix, {priceList(random, 20)}, ruled);
        add("statement" + suffix, {statement(random, 18)}, ruled);
        add("sparse" + suffix, {sparse(random, 15)}, ruled);
        add("wrapped" + suffix, {wrapped(random, 10)}, ruled);
        add("narrow" + suffix, {numbers(random, 15)}, ruled);
        add("two-tables" + suffix, {priceList(random, 6), sparse(random, 6)}, ruled);
        add("side-by-side" + suffix, {}, ruled);
        TableSpec left = priceList(random, 8);
        TableSpec right = numbers(random, 5);
        left.ruled = right.ruled = ruled;
        left.cells = {left.cells.begin(), left.cells.end()};
        for (auto& row : left.cells)
            row.resize(2); // code and item
        left.rightAligned.resize(2);
        // Short cells: LibreOffice narrows a table set beside another and
        // would wrap longer ones.
        for (auto& row : right.cells)
            row.resize(3); // year, January, February
        right.rightAligned.resize(3);
        right.narrow = false;
        right.widthPercent = 100;
        documents.back().blocks.insert(
            documents.back().blocks.begin() + 1,
            {Block{"", std::move(left), std::move(right)}, Block{paragraph(random, 15), {}, {}}});
        add("invoice-totals" + suffix, {invoiceWithTotals(random, 8)}, ruled);
        add("income" + suffix, {incomeStatement(random)}, ruled);
        add("quarters" + suffix, {quarters(random, 12)}, ruled);
        add("catalogue" + suffix, {catalogue(random, 8)}, ruled);
        add("spanned-heading" + suffix, {spannedQuarters(random, 8)}, ruled);
        add("wrapped-heading" + suffix, {wrappedHeading(random, 8)}, ruled);
        // Two tables, each under a short heading of its own.
        add("headed-tables" + suffix, {stock(random, 6), stock(random, 6)}, ruled);
        for (Block& block : documents.back().blocks)
            if (!block.paragraph.empty() && &block != &documents.back().blocks.back())
                block.paragraph = paragraph(random, 3);
        TableSpec longTable = priceList(random, 110);
        add("three-pages" + suffix, {longTable}, ruled);
        longTable.repeatHeader = true;
        add("three-pages-header" + suffix, {longTable}, ruled);
    }
    return documents;
}

bool isParagraphWord(const std::string& word) {
    std::string bare = word;
    if (!bare.empty() && bare.back() == '.')
        bare.pop_back();
    return std::ranges::find(kParagraphWords, bare) != kParagraphWords.end();
}

std::string asHtml(const TableDocument& document) {
    const std::string face = document.font == "sans"    ? "Liberation Sans"
                             : document.font == "serif" ? "Liberation Serif"
                                                        : "Liberation Mono";
    std::string html =
        "<html><head><meta charset=\"utf-8\"></head><body><font face=\"" + face + "\" size=\"2\">\n";
    for (const Block& block : document.blocks) {
        if (!block.paragraph.empty()) {
            html += "<p>" + htmlEscaped(block.paragraph) + "</p>\n";
            continue;
        }
        if (block.beside.cells.empty()) {
            html += htmlTable(block.table, face);
            continue;
        }
        html += "<table width=\"100%\" border=\"0\"><tr><td width=\"50%\" valign=\"top\">" +
                htmlTable(block.table, face) +
                "</td><td width=\"6%\"></td><td width=\"44%\" valign=\"top\">" +
                htmlTable(block.beside, face) + "</td></tr></table>\n";
    }
    return html + "</font></body></html>\n";
}

// Two tables side by side as one tbl table with an empty column between them
// (tbl sets no table beside another), unruled: rules would join the two.
TableSpec sideBySide(const TableSpec& left, const TableSpec& right) {
    TableSpec merged;
    merged.rightAligned = left.rightAligned;
    merged.rightAligned.push_back(false);
    merged.rightAligned.insert(merged.rightAligned.end(), right.rightAligned.begin(),
                               right.rightAligned.end());
    merged.spacerColumn = int(left.rightAligned.size());
    for (size_t r = 0; r < std::max(left.cells.size(), right.cells.size()); ++r) {
        std::vector<std::string> row =
            r < left.cells.size() ? left.cells[r] : std::vector<std::string>(left.rightAligned.size());
        row.push_back("");
        const std::vector<std::string> other =
            r < right.cells.size() ? right.cells[r] : std::vector<std::string>(right.rightAligned.size());
        row.insert(row.end(), other.begin(), other.end());
        merged.cells.push_back(row);
    }
    return merged;
}

std::string asGroff(const TableDocument& document) {
    const std::string family = document.font == "sans" ? "H" : document.font == "serif" ? "T" : "C";
    // No hyphens: a word broken at a line's end would not be the cell's text.
    std::string groff = ".ds FAM " + family + "\n.nr PS 10\n.nr HY 0\n";
    for (const Block& block : document.blocks) {
        if (!block.paragraph.empty()) {
            groff += ".LP\n" + block.paragraph + "\n";
            continue;
        }
        const TableSpec table =
            block.beside.cells.empty() ? block.table : sideBySide(block.table, block.beside);
        groff += table.repeatHeader ? ".TS H\n" : ".TS\n";
        // A boxed table breaks across pages only with a repeated header;
        // other ruled tables draw their lines between columns and rows.
        const bool boxed = table.ruled && table.repeatHeader;
        const bool lined = table.ruled && !table.repeatHeader;
        groff += std::string(boxed ? "allbox " : "") + "tab(@);\n";
        // The format of each column; a first line of its own for headings
        // that span columns (tbl's "s" continues the entry to its left).
        auto format = [&](bool spans) {
            std::string line;
            for (size_t c = 0; c < table.rightAligned.size(); ++c) {
                line += c ? (lined ? " | " : " ") : "";
                const int span = spans ? table.headerSpans[c] : 1;
                line += span == 0 ? "s" : span > 1 ? "c" : table.rightAligned[c] ? "r" : "l";
                if (int(c) == table.wrappedColumn)
                    line += "w(1.6i)";
                if (int(c) == table.wrappedHeader)
                    line += "w(0.5i)";
                if (int(c) == table.spacerColumn)
                    line += "w(0.8i)";
                if (table.narrow && c + 1 < table.rightAligned.size())
                    line += "1";
            }
            return line;
        };
        groff += (table.headerSpans.empty() ? "" : format(true) + "\n") + format(false) + ".\n";
        for (size_t r = 0; r < table.cells.size(); ++r) {
            bool entry = false;
            for (size_t c = 0; c < table.cells[r].size(); ++c) {
                if (r == 0 && !table.headerSpans.empty() && table.headerSpans[c] == 0)
                    continue;
                groff += entry ? "@" : "";
                entry = true;
                // An empty cell would be a blank tbl entry; \& keeps its place.
                const std::string& text = table.cells[r][c];
                if ((int(c) == table.wrappedColumn && r > 0) || (int(c) == table.wrappedHeader && r == 0))
                    groff += "T{\n" + text + "\nT}";
                else
                    groff += text.empty() ? "\\&" : text;
            }
            groff += lined ? "\n_\n" : "\n";
            if (r == 0 && table.repeatHeader)
                groff += ".TH\n";
        }
        groff += ".TE\n";
    }
    return groff;
}

} // namespace tabulark::bench
