#pragma once

#include "extract/workerprotocol.h"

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

} // namespace tabulark::extract
