#include "ocr/engine.h"
#include "ocr/skew.h"
#include "paragraphscan.h"

#include <atomic>
#include <gtest/gtest.h>

using namespace tabulark::ocr;
using namespace tabulark::ocr::testing;

namespace {

QStringList linesOf(const PageReading& reading) {
    return reading.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST(Skew, MeasuredWhenItMatters) {
    const struct {
        double degrees;
        bool measured;
    } cases[] = {{0, false}, {0.05, false}, {0.5, true}, {1.5, true}, {-2, true}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        const std::optional<double> skew = skewOf(paragraphScan(c.degrees));
        ASSERT_EQ(skew.has_value(), c.measured);
        if (skew) {
            EXPECT_NEAR(*skew, c.degrees, 0.15);
        }
    }
}

TEST(Skew, NothingToMeasureWithoutText) {
    EXPECT_FALSE(skewOf(GreyImage{300, 300, 300, std::vector<std::uint8_t>(90000, 255)}));
    EXPECT_FALSE(skewOf(GreyImage{}));
}

// Read as one column, a paragraph 2.5 degrees askew comes out in pieces, each
// line's end lines away from its start; straightened, each line is read whole
// and in its place.
TEST(Skew, SkewedParagraphIsReadLineByLine) {
    Engine engine(QStringLiteral("eng"));
    const std::atomic<bool> reading{false};
    const GreyImage askew = paragraphScan(2.5);
    EXPECT_NE(linesOf(engine.read(askew, reading, false)), kParagraph);
    EXPECT_EQ(linesOf(engine.read(straightened(askew), reading, false)), kParagraph);
}
