#pragma once

#include "core/pagerange.h"
#include "extract/conversion.h"

namespace tabulark::extract {

// The pages the converter is asked for when only the range's pages are
// wanted: the converter's own first and last page options, so that pages
// before and after the range cost nothing. Several ranges take one conversion
// over their whole span, cut at its page breaks afterwards: measured against
// one conversion per range (bench_pages), the span costs a half to a third as
// much on documents of a few to a dozen pages, where starting the converter
// and opening the PDF outweigh the pages between the ranges; one conversion
// per range wins only on long documents with ranges far apart. It also keeps
// one converter run per file, which conversions ahead rely on.
PageSpan converterSpan(const core::PageRange& pages);

// After a conversion of the range's span: cuts the text at its page breaks
// (the converter ends every page with a form feed) and keeps only the chosen
// pages, in place, noting each one's page number. Pages counted from the last
// are found by counting the pages of a text that runs to the end. When the file
// has none of the chosen pages its text goes and the location says so. A text
// that cannot be cut goes too, rather than bring in pages nobody chose; the
// converter log tells why.
void keepChosenPages(OutputLocation& location, const core::PageRange& pages);

} // namespace tabulark::extract
