#include "ocr/engine.h"
#include "ocr/orientation.h"
#include "paragraphscan.h"

#include <atomic>
#include <gtest/gtest.h>

using namespace tabulark::ocr;
using namespace tabulark::ocr::testing;

// A page on its side or upside down is told by its letters, and read
// upright; an upright page is left as it is.
TEST(Orientation, TurnedPagesAreToldAndReadUpright) {
    Engine engine(QStringLiteral("eng"));
    const std::atomic<bool> reading{false};
    const GreyImage upright = paragraphScan();
    for (const int turned : {0, 1, 2, 3}) {
        SCOPED_TRACE(turned);
        const GreyImage page = turnedClockwise(upright, turned);
        EXPECT_EQ(quarterTurnsByLetterShapes(page), (4 - turned) % 4);
        EXPECT_EQ(engine.read(page, reading, false).text.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                  kParagraph);
    }
}

TEST(Orientation, NothingToTellWithoutText) {
    EXPECT_EQ(quarterTurnsByLetterShapes(GreyImage{300, 300, 300, std::vector<std::uint8_t>(90000, 255)}), 0);
    EXPECT_EQ(quarterTurnsByLetterShapes(GreyImage{}), 0);
}
