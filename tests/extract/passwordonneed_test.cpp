#include "extract/passwordonneed.h"
#include "support/scriptedprompts.h"

#include <gtest/gtest.h>
#include <map>

namespace tabulark::extract {
namespace {

using testing::ScriptedPrompts;

// A later asking ends with this line, so walk tells a first asking from a repeat by this suffix
// alone.
const QString kAgain = QStringLiteral("\r\nThe password was not accepted.");

// Files and the passwords that open them (empty: none needed).
const std::map<QString, QString> kPasswords = {
    {QStringLiteral("open1"), QString()},          {QStringLiteral("open2"), QString()},
    {QStringLiteral("a1"), QStringLiteral("pwA")}, {QStringLiteral("a2"), QStringLiteral("pwA")},
    {QStringLiteral("b1"), QStringLiteral("pwB")}, {QStringLiteral("c1"), QStringLiteral("pwC")},
};

// The three traces one walk leaves; each case's expected Walk is compared with it field by field.
struct Walk {
    QStringList tries;  // "file:password" for every conversion, in order
    QStringList asked;  // "file" for a first asking, "file again" for a later one
    QStringList opened; // files a conversion opened
};

// Takes the files in order through one run's answers, as an import does.
Walk walk(const QStringList& files, QStringList& answers, ScriptedPrompts& prompts) {
    Walk result;
    for (const QString& file : files) {
        // Prompts are recorded for the whole run, so the count before this file marks where its
        // own askings start; e.g. after a1 was asked once, b1's askings begin at index 1.
        const qsizetype askedBefore = qsizetype(prompts.asked().size());
        // The lambda stands in for the converter. An open file maps to an empty QString in
        // kPasswords, so the first, passwordless try opens it.
        const OutputLocation location =
            convertAskingOnNeed(file, answers, prompts, [&](const QString& password) {
                result.tries << file + QLatin1Char(':') + password;
                OutputLocation tried;
                if (password != kPasswords.at(file))
                    tried.verdict = ConverterVerdict::PasswordNeeded;
                return tried;
            });
        // Only prompts raised while converting this file are labelled, and each one ending in
        // kAgain is recorded as a repeat.
        for (auto p = prompts.asked().begin() + askedBefore; p != prompts.asked().end(); ++p)
            result.asked << (p->text.endsWith(kAgain) ? QString(file + QStringLiteral(" again")) : file);
        if (location.verdict != ConverterVerdict::PasswordNeeded)
            result.opened << file;
    }
    return result;
}

// First case traced: open1 opens on the empty try. a1 fails empty with no answers yet, so it is
// asked and pwA opens it. b1 tries empty, then the kept pwA, then asks and gets pwB. a2 opens with
// the kept pwA without asking.
TEST(PasswordOnNeed, AsksOnlyFilesThatNeedOneAndTriesEarlierAnswersFirst) {
    const auto typed = [](const QString& text) { return std::optional<QString>(text); };
    const std::optional<QString> cancelled;
    const struct {
        const char* name;
        QStringList known; // the run's answers before the first file
        QStringList files;
        std::vector<std::optional<QString>> replies; // to the prompts, in order
        Walk expected;
    } cases[] = {
        {"two passwords among open files",
         {},
         {"open1", "a1", "open2", "b1", "a2"},
         {typed("pwA"), typed("pwB")},
         {{"open1:", "a1:", "a1:pwA", "open2:", "b1:", "b1:pwA", "b1:pwB", "a2:", "a2:pwA"},
          {"a1", "b1"},
          {"open1", "a1", "open2", "b1", "a2"}}},
        // A wrong answer is asked again and kept: it may open a later file.
        {"wrong then right",
         {},
         {"a1", "b1"},
         {typed("pwB"), typed("pwA")},
         {{"a1:", "a1:pwB", "a1:pwA", "b1:", "b1:pwB"}, {"a1", "a1 again"}, {"a1", "b1"}}},
        {"three wrong",
         {},
         {"a1", "open1"},
         {typed("x"), typed("y"), typed("z")},
         {{"a1:", "a1:x", "a1:y", "a1:z", "open1:"}, {"a1", "a1 again", "a1 again"}, {"open1"}}},
        {"cancel and blank give the file up",
         {},
         {"a1", "b1"},
         {cancelled, typed("")},
         {{"a1:", "b1:"}, {"a1", "b1"}, {}}},
        {"known passwords in their order, then asked",
         {"pwB", "pwA"},
         {"a1", "c1", "b1"},
         {cancelled},
         {{"a1:", "a1:pwB", "a1:pwA", "c1:", "c1:pwB", "c1:pwA", "b1:", "b1:pwB"}, {"c1"}, {"a1", "b1"}}},
    };
    // Each case gets fresh prompts and its own copy of known, so answers kept in one case never
    // reach the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts;
        for (const auto& reply : c.replies)
            reply ? prompts.type(*reply) : prompts.cancel();
        QStringList answers = c.known;
        const Walk walked = walk(c.files, answers, prompts);
        EXPECT_EQ(walked.tries, c.expected.tries);
        EXPECT_EQ(walked.asked, c.expected.asked);
        EXPECT_EQ(walked.opened, c.expected.opened);
        // The scripted replies must all be used up, tying the number of replies to the askings
        // each case expects.
        EXPECT_TRUE(prompts.exhausted());
    }
}

// The converter here never accepts a password, so the file is asked three times: two wrong
// answers, then a cancel that ends the asking.
TEST(PasswordOnNeed, AskedAgainTheTextEndsWithALineSayingSo) {
    ScriptedPrompts prompts;
    prompts.type(QStringLiteral("wrong")).type(QStringLiteral("wrong too")).cancel();
    QStringList answers;
    convertAskingOnNeed(QStringLiteral("/in/a.pdf"), answers, prompts, [](const QString&) {
        OutputLocation tried;
        tried.verdict = ConverterVerdict::PasswordNeeded;
        return tried;
    });
    const QString first = QStringLiteral("Enter password for file (/in/a.pdf): \r\n"
                                         "Note: Leave this box blank if file is not password protected");
    ASSERT_EQ(prompts.asked().size(), 3u);
    EXPECT_EQ(prompts.asked()[0].text, first);
    EXPECT_EQ(prompts.asked()[1].text, first + QStringLiteral("\r\nThe password was not accepted."));
    // The repeat line is not stacked: the third asking's text equals the second's.
    EXPECT_EQ(prompts.asked()[2].text, prompts.asked()[1].text);
    for (const auto& asked : prompts.asked()) {
        EXPECT_EQ(asked.caption, QStringLiteral("Input Password"));
        EXPECT_EQ(asked.echo, platform::Echo::Password);
    }
    // Both rejected answers stay in the run's list in the order typed, and the cancel adds
    // nothing.
    EXPECT_EQ(answers, (QStringList{QStringLiteral("wrong"), QStringLiteral("wrong too")}));
}

} // namespace
} // namespace tabulark::extract
