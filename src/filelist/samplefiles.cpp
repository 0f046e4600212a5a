/*
 * Keeps a scrambled record of the sample PDFs in the settings store and replays it into the file
 * list. record() lists the samples folder and stores the joined paths. appendTo() reads the record
 * back, unscrambles it, appends each recorded path that still exists and is not yet listed, and
 * then offers to open the folder.
 */
#include "filelist/samplefiles.h"

#include "core/errorreport.h"
#include "core/titles.h"
#include "filelist/folderwalk.h"
#include "filelist/paths.h"
#include "platform/files.h"

namespace tabulark::filelist {

namespace {

// The record only needs to be unreadable at a glance, not secret.
const QByteArray kKey = QByteArrayLiteral("lanterns");
const QChar kSeparator = QLatin1Char('|');

} // namespace

QByteArray scrambleBytes(const QByteArray& text, const QByteArray& key) {
    QByteArray result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Sums above 255 drop by 255 rather than 256, so results stay within 1..255; for example,
        // 200 + 100 = 300 gives 45.
        int s = quint8(text[i]) + quint8(key[i % key.size()]);
        if (s > 255)
            s -= 255;
        result[i] = char(s);
    }
    return result;
}

QByteArray unscrambleBytes(const QByteArray& text, const QByteArray& key) {
    QByteArray result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        int s = quint8(text[i]) - quint8(key[i % key.size()]);
        // Differences below 1 gain 255, reversing the scramble: 45 - 100 = -55 gives 200.
        if (s < 1)
            s += 255;
        result[i] = char(s);
    }
    return result;
}

SampleFiles::SampleFiles(platform::SettingsStore& settings, QString programFolder)
    : m_settings(settings), m_programFolder(std::move(programFolder)) {}

QString SampleFiles::folder() const {
    return m_programFolder + QStringLiteral("/Samples");
}

void SampleFiles::record() {
    QStringList paths;
    // Only the PDFs: a text a run left beside a sample is no sample.
    for (const QString& name : filesInFolder(folder(), QStringLiteral("*.pdf")))
        paths.append(folder() + QLatin1Char('/') + name);
    // The scramble works on the UTF-8 bytes; the store keeps them as Latin-1 text.
    m_settings.write(kSnapshotKey, QString::fromLatin1(scrambleBytes(paths.join(kSeparator).toUtf8(), kKey)));
}

void SampleFiles::appendTo(FileList& list, platform::Prompts& prompts) {
    const QByteArray stored = m_settings.read(kSnapshotKey, QString()).toLatin1();
    const QString recorded = QString::fromUtf8(unscrambleBytes(stored, kKey));
    // With SkipEmptyParts, an empty or absent record yields no paths and appends nothing.
    for (const QString& path : recorded.split(kSeparator, Qt::SkipEmptyParts))
        if (platform::fileExists(path) && !listHoldsPath(list, path))
            list.appendRow(path);
    const auto answer = prompts.message(
        core::kShortTitle,
        QStringLiteral("Would you like this software to open the folder where these sample files are stored "
                       "(so that you can view them before working with them)?"),
        platform::Buttons::YesNo, platform::Icon::None);
    // The question is asked whether or not any path was appended, and the folder opens only on
    // Yes.
    if (answer == platform::Answer::Yes)
        prompts.openFolder(folder() + QLatin1Char('/'));
}

void loadSampleFiles(SampleFiles& samples, FileList& list, platform::Prompts& prompts) {
    core::Procedure p(prompts, core::location::loadSampleFiles);
    p.step(100, [&] { samples.appendTo(list, prompts); });
}

} // namespace tabulark::filelist
