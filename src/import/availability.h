#pragma once

#include "platform/prompts.h"
#include "spreadsheet/application.h"

#include <QString>

namespace tabulark::import {

// Every spreadsheet instance Tabulark creates comes from here, so that a
// machine where none can be created can be imitated.
spreadsheet::ApplicationPtr createInstance();

// While one of these lives, createInstance() fails with its description.
class FailingInstanceCreation {
public:
    explicit FailingInstanceCreation(QString description);
    ~FailingInstanceCreation();
    FailingInstanceCreation(const FailingInstanceCreation&) = delete;
    FailingInstanceCreation& operator=(const FailingInstanceCreation&) = delete;
};

// True when an instance could be created (it is dropped at once). Otherwise
// shows the explanation, OK only, and returns false: the caller ends the program.
bool spreadsheetAvailable(platform::Prompts& prompts);

// Whether a running instance can be attached to and names itself as the
// spreadsheet application. Never fails.
bool spreadsheetIsRunning();

// Warns when a spreadsheet instance is running; true when the user chose to stop.
bool askToCloseRunningSpreadsheet(platform::Prompts& prompts);

} // namespace tabulark::import
