#pragma once

#include "filelist/filelist.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"

#include <QByteArray>
#include <QString>

namespace tabulark::filelist {

// The setting that holds the scrambled record of the sample files; start-up
// records the samples while it is empty.
inline const QString kSnapshotKey = QStringLiteral("Snapshot");

// Byte-wise scramble of a text under a key: each byte is raised by the key's
// byte at the same place (the key repeating), wrapping within 1..255.
// Unscramble undoes it for every byte from 1 to 255.
QByteArray scrambleBytes(const QByteArray& text, const QByteArray& key);
QByteArray unscrambleBytes(const QByteArray& text, const QByteArray& key);

// The example PDFs that come with the program, in the folder Samples beside it.
class SampleFiles {
public:
    // programFolder: the folder of the running program, without a final separator.
    SampleFiles(platform::SettingsStore& settings, QString programFolder);

    // The samples folder, without a final separator.
    QString folder() const;

    // Records the paths of the files now in the samples folder, scrambled, as
    // the "Snapshot" setting.
    void record();

    // Appends the recorded samples that still exist and are not yet listed
    // (compared exactly), then offers to open the samples folder.
    void appendTo(FileList& list, platform::Prompts& prompts);

private:
    platform::SettingsStore& m_settings;
    QString m_programFolder;
};

// "Load Sample/Example Files": appendTo as one reported step.
void loadSampleFiles(SampleFiles& samples, FileList& list, platform::Prompts& prompts);

} // namespace tabulark::filelist
