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

std::string money(std::mt19937& random, double most, bool signedAmount = false) {
    std::uniform_real_distribution<double> amount(0.5, most);
    const double value = amount(random) * (signedAmount && random() % 3 == 0 ? -1 : 1);
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.2f", std::abs(value));
    std::string whole(digits, std::string(digits).find('.'));
    const std::string fraction = std::string(digits).substr(whole.size());
    for (int at = int(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(size_t(at), ",");
    return (value < 0 ? "-" : "") + whole + fraction;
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
    // A narrow table takes only the width its cells need, so its columns
    // stand about a space apart; others spread across the page.
    std::string html = std::string("<table") + (table.narrow ? "" : " width=\"100%\"") +
                       " cellspacing=\"0\" cellpadding=\"" + (table.narrow ? "1" : "4") + "\" border=\"" +
                       (table.ruled ? "1" : "0") + "\">\n";
    for (size_t r = 0; r < table.cells.size(); ++r) {
        if (r == 0)
            html += table.repeatHeader ? "<thead>" : "";
        html += "<tr>";
        for (size_t c = 0; c < table.cells[r].size(); ++c) {
            html += r == 0 && table.repeatHeader ? "<th" : "<td";
            if (table.rightAligned[c])
                html += " align=\"right\"";
            // Only the wrapped column may wrap: a narrow table must not break dates.
            html += int(c) == table.wrappedColumn ? " width=\"25%\"" : " nowrap";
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
        documents.back().blocks.insert(
            documents.back().blocks.begin() + 1,
            {Block{"", std::move(left), std::move(right)}, Block{paragraph(random, 15), {}, {}}});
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
    std::string groff = ".ds FAM " + family + "\n.nr PS 10\n";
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
        for (size_t c = 0; c < table.rightAligned.size(); ++c) {
            groff += c ? (lined ? " | " : " ") : "";
            groff += table.rightAligned[c] ? "r" : "l";
            if (int(c) == table.wrappedColumn)
                groff += "w(1.6i)";
            if (int(c) == table.spacerColumn)
                groff += "w(0.8i)";
            if (table.narrow && c + 1 < table.rightAligned.size())
                groff += "1";
        }
        groff += ".\n";
        for (size_t r = 0; r < table.cells.size(); ++r) {
            for (size_t c = 0; c < table.cells[r].size(); ++c) {
                groff += c ? "@" : "";
                // An empty cell would be a blank tbl entry; \& keeps its place.
                const std::string& text = table.cells[r][c];
                if (int(c) == table.wrappedColumn && r > 0)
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
