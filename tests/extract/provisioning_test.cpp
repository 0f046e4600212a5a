/*
 * Checks how the converter program is found and put in place. systemAddressWidth reports the
 * machine's address width as text. converterBuild picks a bundled build under converters/<width>
 * in the program folder, or the installed converter when no bundle exists. placeConverter copies a
 * chosen build to a path unless a file is already there. Each test makes its own temporary program
 * folder holding stub scripts.
 */
#include "extract/provisioning.h"
#include "platform/failure.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tabulark::extract {
namespace {

using testing::readBytes;

TEST(Provisioning, AddressWidthIsSixtyFourOrThirtyTwo) {
    const QString width = systemAddressWidth();
    EXPECT_TRUE(width == QLatin1String("64") || width == QLatin1String("32"));
    // A pointer of 8 bytes means a 64-bit build, where the reported width must be 64.
    if (sizeof(void*) == 8) {
        EXPECT_EQ(width, QStringLiteral("64"));
    }
}

TEST(Provisioning, BundledBuildOfTheWidthIsPreferred) {
    QTemporaryDir program;
    // Both widths get a stub, so the width passed in decides the choice, not which builds exist.
    for (const char* width : {"64", "32"}) {
        QDir(program.path()).mkpath(QStringLiteral("converters/%1").arg(QLatin1String(width)));
        testing::makeScript(
            program.filePath(QStringLiteral("converters/%1/pdftotext").arg(QLatin1String(width))),
            "exit 0\n");
    }
    EXPECT_EQ(converterBuild(program.path(), QStringLiteral("64")),
              program.filePath(QStringLiteral("converters/64/pdftotext")));
    // Anything but "64" (an empty width from a failed query, too) takes the 32-bit build.
    for (const QString& width : {QStringLiteral("32"), QString(), QStringLiteral("x64")})
        EXPECT_EQ(converterBuild(program.path(), width),
                  program.filePath(QStringLiteral("converters/32/pdftotext")));
}

// The temporary folder has no converters folder, so converterBuild must fall back to the installed
// converter; the test skips when none is found.
TEST(Provisioning, WithoutBundleTheSystemConverterIsUsed) {
    if (testing::realConverter().isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir program;
    EXPECT_EQ(converterBuild(program.path(), QStringLiteral("64")), testing::realConverter());
}

TEST(Provisioning, WritesOnlyWhenNoFileIsThere) {
    QTemporaryDir dir;
    const QString build = testing::makeScript(dir.filePath(QStringLiteral("build")), "exit 0\n");
    const QString path = dir.filePath(QStringLiteral("pdftotext"));
    placeConverter(build, path);
    EXPECT_EQ(readBytes(path), readBytes(build));
    EXPECT_TRUE(QFileInfo(path).isExecutable());

    // The placed file is swapped for different bytes, to show that a second placeConverter keeps
    // an existing file instead of copying over it.
    const QString other = dir.filePath(QStringLiteral("other"));
    testing::writeBytes(other, "someone else's converter");
    QFile::remove(path);
    QFile::copy(other, path);
    placeConverter(build, path); // an existing file is used as it is
    EXPECT_EQ(readBytes(path), "someone else's converter");
}

// A target whose folder does not exist makes placeConverter throw platform::Failure instead of
// returning.
TEST(Provisioning, UnwritableFolderFails) {
    QTemporaryDir dir;
    const QString build = testing::makeScript(dir.filePath(QStringLiteral("build")), "exit 0\n");
    EXPECT_THROW(placeConverter(build, dir.filePath(QStringLiteral("missing/pdftotext"))), platform::Failure);
}

} // namespace
} // namespace tabulark::extract
