#pragma once

#include "core/busystate.h"
#include "core/exclusiveoperation.h"
#include "core/importoptions.h"
#include "core/progressbar.h"
#include "extract/previewpane.h"
#include "filelist/filelist.h"
#include "platform/prompts.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace tabulark::extract {

// The most lines the preview shows.
inline constexpr int kPreviewRows = 100;

// What the preview works with: the window's file list, pane, bar, busy state,
// prompts, its password switch and the program's work folder (which throws
// Failure when it cannot be had).
struct PreviewParts {
    filelist::FileList& fileList;
    extract::PreviewPane& pane;
    core::ProgressBar& progressBar;
    core::BusyState& busyState;
    platform::Prompts& prompts;
    core::ImportOptions& options;
    std::function<QString()> workFolder;
};

// A click on the file list: converts pages 1 to 100 of the selected PDF and
// shows its first lines in the preview pane, or one row saying why the file
// cannot be read.
class Preview {
public:
    Preview(PreviewParts parts, core::ExclusiveOperation& exclusive)
        : m_parts(parts), m_exclusive(exclusive) {}

    void showSelected();
    // Rows have left the file list: clears the pane when no row holds the
    // file it shows any more.
    void clearIfFileLeft();

private:
    PreviewParts m_parts;
    core::ExclusiveOperation& m_exclusive;
    // The file whose text or reason the pane shows; empty when none.
    QString m_shownFile;
    // The answers the preview was given, tried on the next file that needs a
    // password; in memory only, gone with the window.
    QStringList m_passwords;
};

} // namespace tabulark::extract
