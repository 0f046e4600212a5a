#pragma once

#include <string>

namespace tabulark::bench {

// A folder of small files as users have them by the thousand: one-page
// invoices and one- or two-page account statements, each a text PDF of a
// few kilobytes with a head, a table of lines with dates and amounts, and
// totals. The same files every time (a fixed seed); files already there are
// kept, so the corpus is made once. Returns false when one cannot be written.
bool makeSmallFileCorpus(const std::string& folder, int count);

} // namespace tabulark::bench
