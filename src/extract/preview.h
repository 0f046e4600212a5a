#pragma once

#include "filelist/filelist.h"
#include "platform/prompts.h"
#include "shell/busystate.h"
#include "shell/exclusiveoperation.h"
#include "shell/options.h"
#include "shell/previewpane.h"
#include "shell/progressbar.h"

namespace tabulark::extract {

// The most lines the preview shows.
inline constexpr int kPreviewRows = 100;

// What the preview works with: the window's file list, pane, bar, busy state,
// prompts and its password switch.
struct PreviewParts {
    filelist::FileList& fileList;
    shell::PreviewPane& pane;
    shell::ProgressBar& progressBar;
    shell::BusyState& busyState;
    platform::Prompts& prompts;
    shell::ImportOptions& options;
};

// A click on the file list: converts pages 1 to 100 of the selected PDF and
// shows its first lines in the preview pane, or one row saying why the file
// cannot be read.
class Preview {
public:
    Preview(PreviewParts parts, shell::ExclusiveOperation& exclusive)
        : m_parts(parts), m_exclusive(exclusive) {}

    void ListView1_Click();

private:
    PreviewParts m_parts;
    shell::ExclusiveOperation& m_exclusive;
};

} // namespace tabulark::extract
