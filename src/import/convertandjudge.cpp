/*
 * Runs one file's conversion under the password policy, then judges what the converter wrote.
 * convertWithPassword takes one of three paths: asking only when the converter needs a password,
 * asking up front, or not asking. Each path ends in parts.convert, which returns where the output
 * went. convertAndJudge then maps the converter's verdict, deletes oversized output, optionally
 * reads scanned pages, decides whether the text is readable and strips page furniture. Every step
 * is reported through the shared Procedure under the step numbers that parts.lines supplies.
 */
#include "import/convertandjudge.h"

#include "extract/pagefurniture.h"
#include "extract/passwordonneed.h"
#include "extract/passwordprompt.h"
#include "extract/textreading.h"
#include "extract/wordboxfile.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace tabulark::import {

namespace {

// Converts with the password the options call for; returns where the text went.
extract::OutputLocation convertWithPassword(const ConvertAndJudge& parts, extract::Conversion& conversion) {
    core::Procedure& p = parts.procedure;
    const ConvertAndJudgeLines& lines = parts.lines;
    // Where the text is unless the conversion plans it elsewhere.
    extract::OutputLocation location = extract::outputBeside(conversion.sourcePath);
    // The flag passed to parts.convert is true only when no password is in play: without
    // prompting, or on an empty password in the ask-on-need path.
    const auto convert = [&](bool mayUseAhead) { location = parts.convert(conversion, mayUseAhead); };
    const bool prompting = p.test(lines.passwordCheck, [&] { return parts.options.promptForPassword(); });
    if (prompting && parts.options.askPasswordOnlyWhenNeeded()) {
        p.step(lines.passwordPrompt, [&] {
            location = extract::convertAskingOnNeed(conversion.sourcePath, parts.passwords, p.prompts(),
                                                    [&](const QString& password) {
                                                        conversion.password = password;
                                                        // The callback stores the offered password before
                                                        // converting and returns the new location, so
                                                        // convertAskingOnNeed can inspect the outcome of
                                                        // each try.
                                                        convert(password.isEmpty());
                                                        return location;
                                                    });
        });
    } else if (prompting) {
        p.step(lines.passwordPrompt,
               [&] { conversion.password = extract::askPassword(p.prompts(), conversion.sourcePath); });
        if (p.test(lines.passwordGiven, [&] { return !conversion.password.isEmpty(); }))
            p.step(lines.withPassword, [&] { convert(false); });
        else
            p.step(lines.withoutPassword, [&] { convert(false); });
    } else {
        p.step(lines.noPrompt, [&] { convert(true); });
    }
    return location;
}

} // namespace

JudgedFile convertAndJudge(const ConvertAndJudge& parts, extract::Conversion& conversion) {
    core::Procedure& p = parts.procedure;
    const ConvertAndJudgeLines& lines = parts.lines;
    JudgedFile judged{convertWithPassword(parts, conversion)};
    const extract::OutputLocation& location = judged.location;
    // The starting verdict comes from the converter: NoSuchPage and Damaged keep their meaning,
    // and every other converter verdict is taken as PasswordProtected until output is found and
    // judged below.
    p.step(lines.outcome, [&] {
        judged.verdict = location.verdict == extract::ConverterVerdict::NoSuchPage ? FileVerdict::NoChosenPage
                         : location.verdict == extract::ConverterVerdict::Damaged
                             ? FileVerdict::Damaged
                             : FileVerdict::PasswordProtected;
    });
    // Without an output file, the converter-derived verdict is the result.
    if (!p.test(lines.outputExists, [&] { return platform::fileExists(location.outputFile); }))
        return judged;
    // A hostile file's text, written where no file stood, goes at once.
    judged.excess = extract::outputExcess(location.outputFile, location.wordBoxes);
    // A nonzero excess removes the output and ends with Oversized before any scan reading or
    // judging.
    if (judged.excess) {
        platform::forceDelete(location.outputFile);
        judged.verdict = FileVerdict::Oversized;
        return judged;
    }
    try {
        // Scanned pages are read into text, or into word boxes for the layout split.
        if (parts.readScans)
            p.step(lines.readScans, [&] { parts.readScans(conversion, location); });
        // Word-box output and plain-text output each have their own unreadability test, and both
        // are given the prompts.
        const bool unreadable = p.test(lines.judge, [&] {
            return location.wordBoxes ? extract::wordBoxesUnreadable(p.prompts(), location.outputFile)
                                      : extract::textIsUnreadable(p.prompts(), location.outputFile);
        });
        judged.verdict = unreadable ? FileVerdict::Unreadable : FileVerdict::Readable;
        // After the judge, which reads the pages as the converter gave them.
        if (!unreadable && parts.options.leaveOutPageFurniture())
            p.step(lines.leaveOutFurniture, [&] { extract::leaveOutPageFurniture(location); });
    } catch (const platform::Abandoned&) {
        // On Abandoned, the partly processed output is deleted before the exception goes on, so no
        // half-finished text remains; other exceptions pass without this deletion.
        platform::forceDelete(location.outputFile);
        throw;
    }
    return judged;
}

} // namespace tabulark::import
