#pragma once

#include "core/errorreport.h"
#include "core/importoptions.h"
#include "extract/conversion.h"
#include "extract/outputlimits.h"
#include "platform/prompts.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace tabulark::import {

// The step numbers under which one caller runs the step below, so that the
// import run's two walks and the preview each keep their own report lines.
struct ConvertAndJudgeLines {
    int passwordCheck, passwordPrompt, passwordGiven, withPassword, withoutPassword, noPrompt, outcome,
        outputExists, readScans, judge, leaveOutFurniture;
};

// What became of a listed file: its text can be read, or why it cannot.
enum class FileVerdict {
    Readable,
    PasswordProtected, // no text, and the converter named no other cause
    Damaged,           // the converter said the file is damaged or no PDF
    NoChosenPage,      // a page range is chosen and the file has none of its pages
    Unreadable,        // text that is no text: a scan, or a picture of paper
    Oversized,         // its text passes a limit of what is read (see extract::OutputLimits)
};

struct JudgedFile {
    extract::OutputLocation location;
    FileVerdict verdict = FileVerdict::PasswordProtected;
    std::optional<extract::OutputExcess> excess = std::nullopt; // for Oversized
};

// Converts `conversion` with the password the options call for, with
// `convert(conversion, mayUseAhead)`: `mayUseAhead` is true where no password
// was typed for the file, so a conversion started ahead of its turn serves.
using ConvertListed = std::function<extract::OutputLocation(const extract::Conversion&, bool mayUseAhead)>;
// Reads the scanned pages of a converted file into its text; throws on failure.
using ReadScans = std::function<void(const extract::Conversion&, const extract::OutputLocation&)>;

struct ConvertAndJudge {
    core::Procedure& procedure;
    const ConvertAndJudgeLines& lines;
    core::ImportOptions& options;
    // The answers typed so far for files that needed a password, tried first.
    QStringList& passwords;
    ConvertListed convert;
    ReadScans readScans = {}; // none: scanned pages are not read
};

// Converts a listed file, asking for its password as the options say (before
// the conversion, or only when the file needs one), reads its scanned pages
// when asked to, judges its text and, when it can be read and the options
// say so, leaves its page furniture out. Text beyond the limits of what is
// read is neither read nor kept: the verdict says which limit it passed. The
// password typed is left in `conversion`. Closing the program while the text
// is read or judged removes the text, which this conversion wrote where no
// file stood.
JudgedFile convertAndJudge(const ConvertAndJudge& parts, extract::Conversion& conversion);

} // namespace tabulark::import
