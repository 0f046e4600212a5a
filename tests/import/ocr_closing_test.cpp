// Closing the program marks it as ending for the whole process, so this test
// has a program of its own.
#include "importrunfixture.h"
#include "platform/shutdown.h"

#include <QDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace tabulark::import {
namespace {

TEST_F(ImportRunTest, ClosingWhileScannedPagesAreReadLeavesNothingBehind) {
    const ScannedPage page{{QStringLiteral("INVOICE 4711"), QStringLiteral("Storm lantern 24.50")}};
    const QString file =
        makeMixedPdf(path(QStringLiteral("scans.pdf")), {page, page, page, page, page, page});
    m_options.ocrChecked = true;
    m_jobs = 2;
    const QStringList workBefore = QDir(m_converter.folder()).entryList(QDir::Files);
    QTimer closing;
    closing.setInterval(10);
    QObject::connect(&closing, &QTimer::timeout, [&] {
        if (m_bar.caption().startsWith(QStringLiteral("Reading scanned page")))
            platform::beginShutdown();
    });
    closing.start();
    EXPECT_THROW(run({file}), platform::Abandoned);

    EXPECT_EQ(QDir(path(QString())).entryList(QDir::Files), QStringList{QStringLiteral("scans.pdf")});
    EXPECT_EQ(QDir(m_converter.folder()).entryList(QDir::Files), workBefore);
}

} // namespace
} // namespace tabulark::import
