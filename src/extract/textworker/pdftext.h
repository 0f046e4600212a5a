#pragma once

#include "extract/workerprotocol.h"

#include <string>

namespace tabulark::extract {

// The converter's text output, made in this process by the Poppler library
// the converter program is built on, with the converter's own settings, so
// that a file's text is the same byte for byte.
//
// Sets up the library once, before the first conversion.
void prepareTextConversion();

// Writes the text (or the word boxes) of the request's pages into its output file and answers
// with the exit status and the messages the converter program would give.
WorkerReply convertToText(const WorkerRequest& request);

// A word box's number as the library writes it for the converter's word rows
// ("{:.2f}": the hundredths rounded half up, the sign kept on a number that
// rounds to zero), without the library parsing a format for every number of
// every word.
std::string boxNumberText(double value);

} // namespace tabulark::extract
