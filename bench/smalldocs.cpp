#include "smalldocs.h"

#include "pdfwriter.h"

#include <cstdio>
#include <filesystem>
#include <random>

namespace tabulark::bench {

namespace {

using pdfgen::PlacedPage;

constexpr double kLeft = 56;
constexpr double kLineHeight = 14;
// Lines of a statement's table on one page; a longer statement goes on to a second.
constexpr int kRowsPerPage = 38;

const char* const kGoods[] = {"Brass lantern",   "Oak shelf, 80 cm", "Linen, per metre", "Copper kettle",
                              "Wool blanket",    "Glass jar 1 l",    "Iron hinge",       "Rope, 10 m",
                              "Candle, beeswax", "Tin bucket",       "Cedar box",        "Slate tile"};
const char* const kPayees[] = {"Harbour Stores", "Quillmoor Post", "North Rail",  "City Water",
                               "Lantern Bakery", "Greenway Fuel",  "Cedar Books", "Mill Lane Garage"};

std::string money(long cents) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%ld.%02ld", cents < 0 ? "-" : "", std::labs(cents) / 100,
                  std::labs(cents) % 100);
    return text;
}

std::string date(int day, int month, int year) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", day, month, year);
    return text;
}

void place(PlacedPage& page, double x, int line, std::string text) {
    page.push_back({x, 60 + line * kLineHeight, std::move(text)});
}

std::vector<PlacedPage> invoice(int number, std::mt19937& random) {
    PlacedPage page;
    const int month = 1 + int(random() % 12);
    place(page, kLeft, 0, "Quillmoor Trading Ltd");
    place(page, kLeft, 1, "12 Harbour Road, Quillmoor");
    place(page, 380, 0, "INVOICE " + std::to_string(10000 + number));
    place(page, 380, 1, "Date " + date(1 + int(random() % 28), month, 2024));
    place(page, kLeft, 3, "Bill to: Customer " + std::to_string(100 + random() % 900));
    place(page, kLeft, 5, "Item");
    place(page, 300, 5, "Qty");
    place(page, 360, 5, "Unit");
    place(page, 440, 5, "Amount");
    const int items = 3 + int(random() % 12);
    long total = 0;
    for (int i = 0; i < items; ++i) {
        const long quantity = 1 + long(random() % 9);
        const long unit = 50 + long(random() % 9000);
        total += quantity * unit;
        place(page, kLeft, 6 + i, kGoods[random() % std::size(kGoods)]);
        place(page, 300, 6 + i, std::to_string(quantity));
        place(page, 360, 6 + i, money(unit));
        place(page, 440, 6 + i, money(quantity * unit));
    }
    const long tax = total / 5;
    place(page, 360, 7 + items, "Net");
    place(page, 440, 7 + items, money(total));
    place(page, 360, 8 + items, "VAT 20%");
    place(page, 440, 8 + items, money(tax));
    place(page, 360, 9 + items, "Total");
    place(page, 440, 9 + items, money(total + tax));
    place(page, kLeft, 12 + items, "Payment within 30 days. Thank you for your order.");
    return {page};
}

std::vector<PlacedPage> statement(int number, std::mt19937& random) {
    std::vector<PlacedPage> pages(1);
    const int month = 1 + int(random() % 12);
    place(pages[0], kLeft, 0, "Quillmoor Savings Bank");
    place(pages[0], 380, 0, "Statement " + std::to_string(number));
    place(pages[0], kLeft, 1, "Account 40-" + std::to_string(1000000 + random() % 8999999));
    place(pages[0], 380, 1, "Month " + std::to_string(month) + "/2024");
    const int rows = 8 + int(random() % 60); // a fair share go on to a second page
    long balance = long(random() % 500000);
    int line = 3;
    for (int row = 0; row < rows; ++row) {
        if (row > 0 && row % kRowsPerPage == 0) {
            pages.emplace_back();
            line = 0;
        }
        if (line == 0 || line == 3) {
            place(pages.back(), kLeft, line, "Date");
            place(pages.back(), 140, line, "Description");
            place(pages.back(), 360, line, "Amount");
            place(pages.back(), 450, line, "Balance");
            ++line;
        }
        const long amount = long(random() % 40000) - 30000;
        balance += amount;
        place(pages.back(), kLeft, line, date(1 + row * 28 / rows, month, 2024));
        place(pages.back(), 140, line, kPayees[random() % std::size(kPayees)]);
        place(pages.back(), 360, line, money(amount));
        place(pages.back(), 450, line, money(balance));
        ++line;
    }
    place(pages.back(), kLeft, line + 1, "Closing balance " + money(balance));
    return pages;
}

} // namespace

bool makeSmallFileCorpus(const std::string& folder, int count) {
    std::filesystem::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        // Each file from its own seed, so a file is the same whichever are missing.
        std::mt19937 random(unsigned(i) * 7919U + 1U);
        const bool isInvoice = i % 2 == 0;
        char name[32];
        std::snprintf(name, sizeof name, "%s-%04d.pdf", isInvoice ? "invoice" : "statement", i);
        const std::string path = folder + "/" + name;
        if (std::filesystem::exists(path))
            continue;
        if (!pdfgen::writePlacedTextPdf(path, isInvoice ? invoice(i, random) : statement(i, random)))
            return false;
    }
    return true;
}

} // namespace tabulark::bench
