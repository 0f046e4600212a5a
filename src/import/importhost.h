#pragma once

#include "filelist/filelist.h"
#include "platform/prompts.h"
#include "shell/busystate.h"
#include "shell/options.h"
#include "shell/progressbar.h"

namespace tabulark::import {

// Everything the import run needs from the window that starts it. The window
// implements it; so can any other front end.
class ImportHost {
public:
    virtual ~ImportHost() = default;
    virtual filelist::FileList& fileList() = 0;
    virtual shell::ImportOptions& options() = 0;
    virtual shell::ProgressBar& progressBar() = 0;
    virtual shell::BusyState& busyState() = 0;
    virtual platform::Prompts& prompts() = 0;
};

} // namespace tabulark::import
