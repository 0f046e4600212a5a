/*
 * Checks that scrambleBytes is undone by unscrambleBytes. It also checks SampleFiles: record()
 * stores a snapshot of the PDFs in the "Samples" folder under the given root, in settings under
 * kSnapshotKey. loadSampleFiles then appends each recorded sample that is still on disk and not
 * already listed, and always asks whether to open the folder, opening it on Yes.
 */
#include "filelist/samplefiles.h"

#include "fakes.h"
#include "support/memorysettings.h"
#include "support/scriptedprompts.h"

#include <gtest/gtest.h>

namespace tabulark::filelist {
namespace {

using platform::Answer;
using tabulark::testing::MemorySettings;
using tabulark::testing::Prompt;
using tabulark::testing::RowsList;
using tabulark::testing::ScriptedPrompts;
using tabulark::testing::Tree;

const QString kQuestion =
    QStringLiteral("Would you like this software to open the folder where these sample files are stored "
                   "(so that you can view them before working with them)?");

// Every non-zero byte value must survive the round trip; 0 is left out of the input.
TEST(Scramble, UndoneForEveryByteFrom1To255) {
    QByteArray every;
    for (int c = 1; c <= 255; ++c)
        every.append(char(c));
    const QByteArray key = QByteArrayLiteral("lanterns");
    const QByteArray scrambled = scrambleBytes(every, key);
    EXPECT_NE(scrambled, every);
    EXPECT_EQ(unscrambleBytes(scrambled, key), every);
    // Sums above 255 wrap by 255, not 256, so no byte becomes 0.
    EXPECT_EQ(scrambleBytes(QByteArrayLiteral("a\xff"), key), QByteArrayLiteral("\xcd"
                                                                                "a"));
}

class SampleFilesTest : public ::testing::Test {
protected:
    // The text a run may have left beside a sample is no sample.
    SampleFilesTest() {
        // Names are created out of order, with a text file beside one PDF, to test both the
        // sorting and the filter.
        tree.add({"Samples/page10.pdf", "Samples/page2.pdf", "Samples/Letter.pdf", "Samples/Letter.txt"});
    }

    // One click on "Load Sample/Example Files", answering the question.
    void click(Answer answer) {
        prompts.clear();
        prompts.answer(answer);
        loadSampleFiles(samples, list, prompts);
    }
    // Returns false only when nothing was asked. Whether the folder was opened is checked here
    // against the answer given.
    bool askedAndOpened(Answer answer) const {
        const auto& asked = prompts.asked();
        EXPECT_FALSE(asked.empty());
        if (asked.empty())
            return false;
        EXPECT_EQ(asked.front().caption, QStringLiteral("Tabulark"));
        EXPECT_EQ(asked.front().text, kQuestion);
        EXPECT_EQ(asked.front().buttons, platform::Buttons::YesNo);
        EXPECT_EQ(asked.front().icon, platform::Icon::None);
        // Opening shows as a second prompt whose text is the Samples folder with a trailing
        // separator.
        const bool opened = asked.size() == 2 && asked.back().kind == Prompt::Kind::OpenFolder &&
                            asked.back().text == tree.path(QStringLiteral("Samples/"));
        EXPECT_EQ(opened, answer == Answer::Yes);
        return true;
    }

    Tree tree;
    MemorySettings settings;
    // Declared after tree and settings, so both exist when it is built from them.
    SampleFiles samples{settings, tree.root()};
    RowsList list;
    ScriptedPrompts prompts;
};

TEST_F(SampleFilesTest, FirstClickAppendsEverySampleAndLaterClicksNone) {
    samples.record();
    // Only PDFs, in natural order: page2 before page10.
    const QStringList all = tree.paths({"Samples/Letter.pdf", "Samples/page2.pdf", "Samples/page10.pdf"});

    click(Answer::No);
    EXPECT_EQ(list.rows, all);
    EXPECT_TRUE(askedAndOpened(Answer::No));

    // Everything is already listed, so this click appends nothing, yet it still asks and, on Yes,
    // opens the folder.
    click(Answer::Yes);
    EXPECT_EQ(list.rows, all);
    EXPECT_TRUE(askedAndOpened(Answer::Yes));
}

TEST_F(SampleFilesTest, ComparesExactlyAndSkipsVanishedSamples) {
    samples.record();
    const QString otherCase = tree.path(QStringLiteral("SAMPLES/Letter.pdf"));
    // A path differing only in case does not count as listed.
    list.appendRow(otherCase);
    // Removed after record(), so the snapshot still names it but loading skips it.
    ASSERT_TRUE(QFile::remove(tree.path(QStringLiteral("Samples/page2.pdf"))));

    click(Answer::No);
    EXPECT_EQ(list.rows, QStringList({otherCase}) + tree.paths({"Samples/Letter.pdf", "Samples/page10.pdf"}));
    EXPECT_TRUE(askedAndOpened(Answer::No));
}

TEST_F(SampleFilesTest, NothingRecordedAppendsNothingButStillAsks) {
    click(Answer::No); // "Snapshot" absent
    EXPECT_TRUE(list.rows.isEmpty());
    EXPECT_TRUE(askedAndOpened(Answer::No));

    // A folder that does not exist records an empty snapshot.
    SampleFiles withoutFolder(settings, tree.path(QStringLiteral("elsewhere")));
    withoutFolder.record();
    EXPECT_EQ(settings.values.value(kSnapshotKey), QString());
    click(Answer::Yes);
    EXPECT_TRUE(list.rows.isEmpty());
    EXPECT_TRUE(askedAndOpened(Answer::Yes));
}

} // namespace
} // namespace tabulark::filelist
