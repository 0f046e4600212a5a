// The converter's output measured against the limits of what is read.
#include "extract/outputlimits.h"
#include "platform/resourceuse.h"
#include "support/fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tabulark::extract {
namespace {

using Excess = std::optional<OutputExcess>;

// Limits small enough to show on a line of a test.
constexpr OutputLimits kSmall{.mostLineBytes = 8, .mostPageBytes = 20, .mostPageWords = 2};

QByteArray pageRow() {
    return "1\t1\t0\t0\t0\t0\t0\t0\t1\t1\t-1\t###PAGE###\n";
}
QByteArray lineRow() {
    return "4\t1\t0\t0\t0\t0\t0\t0\t1\t1\t-1\t###LINE###\n";
}
QByteArray wordRow() {
    return "5\t1\t0\t0\t0\t0\t0\t0\t1\t1\t100\tw\n";
}

TEST(OutputLimits, EachLimitIsPassedOnlyBeyondIt) {
    // Word rows are longer than the small line limit, so their cases have their own.
    constexpr OutputLimits wordLimits{.mostLineBytes = 64, .mostPageBytes = 200, .mostPageWords = 2};
    const struct {
        const char* name;
        bool wordBoxes;
        OutputLimits limits;
        QByteArray output;
        Excess excess;
    } cases[] = {
        {"short lines and pages", false, kSmall, "short\nlines\n\f\fpage\n\f", std::nullopt},
        {"a line as long as the limit", false, kSmall, "12345678\n", std::nullopt},
        {"a line one byte longer", false, kSmall, "123456789", OutputExcess::Line},
        {"CR and CR LF end lines too", false, kSmall, "1234567\r12345\r\n1234", std::nullopt},
        {"a form feed is in its line", false, kSmall, "1234\f5678\f", OutputExcess::Line},
        {"pages as large as the limit", false, kSmall, "1234567\n1234567\n123\f\n1234567\n1234567\n12\f",
         std::nullopt},
        {"a page one byte larger", false, kSmall, "1234567\n1234567\n1234\f", OutputExcess::Page},
        {"a page without its form feed", false, kSmall, "1234567\n1234567\n12345", OutputExcess::Page},
        {"as many words as the limit", true, wordLimits, pageRow() + wordRow() + wordRow(), std::nullopt},
        {"one word more", true, wordLimits, pageRow() + wordRow() + wordRow() + wordRow(),
         OutputExcess::Words},
        {"each page counts its own words", true, wordLimits,
         pageRow() + wordRow() + wordRow() + pageRow() + wordRow() + wordRow(), std::nullopt},
        {"a page row begins its own page",
         true,
         {.mostLineBytes = 64, .mostPageBytes = 34, .mostPageWords = 2},
         pageRow() + pageRow() + "1",
         OutputExcess::Page},
        {"line rows are no words", true, wordLimits, pageRow() + lineRow() + wordRow() + wordRow(),
         std::nullopt},
        {"an enormous word", true, wordLimits,
         pageRow() + "5\t1\t0\t0\t0\t0\t0\t0\t1\t1\t100\t" + QByteArray(60, 'w'), OutputExcess::Line},
        {"a page of many rows", true, wordLimits,
         pageRow() + lineRow() + lineRow() + lineRow() + lineRow() + lineRow(), OutputExcess::Page},
        {"form feeds do not end word box pages", true, wordLimits,
         pageRow() + QByteArray(50, '\f') + "\n" + QByteArray(50, '\f') + "\n" + QByteArray(50, '\f') + "\n" +
             QByteArray(50, '\f'),
         OutputExcess::Page},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        testing::writeBytes(path, c.output);
        EXPECT_EQ(outputExcess(path, c.wordBoxes, c.limits), c.excess) << c.name;
        // Read in pieces of a byte, the measure comes to the same.
        OutputMeasure measure(c.wordBoxes, c.limits);
        for (const char byte : c.output)
            measure.take(QByteArrayView(&byte, 1));
        EXPECT_EQ(measure.finish(), c.excess) << c.name << ", a byte at a time";
    }
}

// A text bomb: a sparse file of a gigabyte with no line end, which takes no
// room on the disk. The measure holds a piece of it at a time and stops
// where the line passes its limit.
TEST(OutputLimits, TextBombIsMeasuredInBoundedMemory) {
    const double peakBefore = platform::resourceUse().peakMegabytes;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bomb.txt"));
    QFile bomb(path);
    ASSERT_TRUE(bomb.open(QIODevice::WriteOnly) && bomb.resize(qint64(1) << 30));
    bomb.close();
    EXPECT_EQ(outputExcess(path, false), OutputExcess::Line);
    EXPECT_EQ(outputExcess(path, true), OutputExcess::Line);
    EXPECT_LT(platform::resourceUse().peakMegabytes - peakBefore, 16);
}

TEST(OutputLimits, ExcessIsDescribedWithItsLimit) {
    EXPECT_EQ(describeExcess(OutputExcess::Line), QStringLiteral("a line of its text is longer than 16 MB"));
    EXPECT_EQ(describeExcess(OutputExcess::Page), QStringLiteral("a page of its text is larger than 64 MB"));
    EXPECT_EQ(describeExcess(OutputExcess::Words), QStringLiteral("a page holds more than 500,000 words"));
}

} // namespace
} // namespace tabulark::extract
