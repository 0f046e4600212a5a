/*
 * Checks how failures are reported to the user. reportError shows a single warning box with an OK
 * button. Its text joins the message, a CR LF, the place of the failure with a line number, two
 * CRs and a request for a screenshot. Procedure runs numbered steps; a Failure thrown inside one
 * is reported once at that step's number, and the procedure then carries on with the next step.
 * ScriptedPrompts records every box shown and replies with the answers queued through answer().
 */
#include "core/errorreport.h"
#include "support/scriptedprompts.h"

#include <gtest/gtest.h>

namespace tabulark::core {
namespace {

using platform::Failure;
using testing::ScriptedPrompts;

TEST(ErrorReport, MessageTextByteForByte) {
    ScriptedPrompts prompts;
    // One Ok is queued for each report a test expects; the test with two failures queues two.
    prompts.answer(platform::Answer::Ok);
    reportError(prompts, QStringLiteral("File not found"), location::startUp, 160);
    ASSERT_EQ(prompts.asked().size(), 1u);
    const auto& shown = prompts.asked().front();
    EXPECT_EQ(shown.caption, QStringLiteral("Application Error"));
    EXPECT_EQ(shown.buttons, platform::Buttons::Ok);
    EXPECT_EQ(shown.icon, platform::Icon::Warning);
    // The text uses CR LF after the message but two bare CRs before the request, and the expected
    // string holds that byte for byte.
    EXPECT_EQ(shown.text,
              QStringLiteral("File not found\r\nin Marrowdale2021/08/31.Form1.Form_Load at line 160\r\r"
                             "Please email screenshot of this message to ") +
                  kSupportAddress);
}

TEST(ErrorReport, FailureInFirstStatementIsReportedAtLine100) {
    ScriptedPrompts prompts;
    prompts.answer(platform::Answer::Ok);
    Procedure procedure(prompts, location::judgeText);
    bool secondRan = false;
    // This first step is numbered 100. The report quotes that number and the Procedure's location,
    // judgeText, while the thrown Failure supplies only the message.
    procedure.step(100, [] { throw Failure(QStringLiteral("Type mismatch")); });
    procedure.step(102, [&] { secondRan = true; });
    // A thrown Failure does not end the procedure: the step after the failing one still runs.
    EXPECT_TRUE(secondRan);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages()[0].startsWith(
        QStringLiteral("Type mismatch\r\nin Marrowdale2021/08/31.Main.NoTextPDF at line 100\r\r")));
}

TEST(ErrorReport, TwoFailingStatementsGiveTwoReportsAndTheProcedureEnds) {
    ScriptedPrompts prompts;
    // answer returns the prompts object, so the two answers for the two expected reports chain.
    prompts.answer(platform::Answer::Ok).answer(platform::Answer::Ok);
    Procedure procedure(prompts, location::startImport);
    bool reachedEnd = false;
    procedure.step(104, [] { throw Failure(QStringLiteral("one")); });
    procedure.step(106, [] { throw Failure(QStringLiteral("two")); });
    procedure.step(108, [&] { reachedEnd = true; });
    // Neither failure ends the procedure, so step 108 still runs after both reports.
    EXPECT_TRUE(reachedEnd);
    const QStringList shown = prompts.messages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("one\r\n")) &&
                shown[0].contains(QStringLiteral("at line 104\r\r")));
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("two\r\n")) &&
                shown[1].contains(QStringLiteral("at line 106\r\r")));
}

TEST(ErrorReport, FailingTestRunsItsBranch) {
    ScriptedPrompts prompts;
    prompts.answer(platform::Answer::Ok);
    Procedure procedure(prompts, location::startUp);
    bool branchRan = false;
    // test reports a throwing check the way a failing step is reported, then returns true, so the
    // guarded branch runs. The report quotes the test's number 102, not the branch's 104.
    if (procedure.test(102, []() -> bool { throw Failure(QStringLiteral("Bad file name")); }))
        procedure.step(104, [&] { branchRan = true; });
    EXPECT_TRUE(branchRan);
    EXPECT_TRUE(prompts.messages().at(0).contains(QStringLiteral("at line 102\r\r")));
}

TEST(ErrorReport, CalleeFailureEndsCalleeAndIsReportedAtCallersLine) {
    ScriptedPrompts prompts;
    prompts.answer(platform::Answer::Ok);
    Procedure procedure(prompts, location::loadSampleFiles);
    bool calleeWentOn = false;
    bool callerWentOn = false;
    auto callee = [&] {
        throw Failure(QStringLiteral("Permission denied"));
        calleeWentOn = true;
    };
    // The whole callee is one step. Its throw skips only the callee's remaining statements, the
    // report quotes the caller's step 100 under the text that loadSampleFiles prints, and the
    // caller goes on to step 102.
    procedure.step(100, callee);
    procedure.step(102, [&] { callerWentOn = true; });
    EXPECT_FALSE(calleeWentOn);
    EXPECT_TRUE(callerWentOn);
    EXPECT_TRUE(prompts.messages().at(0).contains(QStringLiteral("PushButton8_Click at line 100\r\r")));
}

} // namespace
} // namespace tabulark::core
