/*
 * Guards the program's use of the embedded spreadsheet application. A function-local optional
 * holds a forced failure description: FailingInstanceCreation sets it for its lifetime, and
 * createInstance throws it instead of creating. spreadsheetAvailable turns any creation failure
 * into the not-installed message, and askToCloseRunningSpreadsheet warns when an instance is
 * already running.
 */
#include "import/availability.h"

#include "core/titles.h"
#include "platform/failure.h"

#include <optional>

namespace tabulark::import {

namespace {

std::optional<QString>& creationFailure() {
    // Being a function-local static, it is initialised on first use and shared by every caller; it
    // stays empty unless a FailingInstanceCreation is alive.
    static std::optional<QString> description;
    return description;
}

const QString kNotInstalledText = QStringLiteral(
    "Error 842001. A normal instance of Excel could not be created.\r\n\r\n"
    "1. Please make sure Excel is installed on this computer.\r\n\r\n"
    "2. Please open Excel normally and make sure a blank spreadsheet opens immediately without any "
    "interrupting window (such as an Excel file recovery window).\r\n\r\n"
    "3. Please make sure that when you double-click on a XLS or XLSX file that Excel opens normally without "
    "any interrupting messages.\r\n\r\n"
    "4. All versions of Excel are supported by this software except for the rare Excel Starter and Student "
    "editions.");

const QString kRunningText =
    QStringLiteral("Excel may be open. It is recommended that you close Excel first.\r"
                   "Close its workbook windows if necessary.\r\n\r\n"
                   "Would you like to proceed anyway?");

} // namespace

spreadsheet::ApplicationPtr createInstance() {
    // The forced failure is checked before any real creation is tried, so while a guard lives no
    // instance is made.
    if (creationFailure())
        throw platform::Failure(*creationFailure());
    return spreadsheet::Application::create();
}

FailingInstanceCreation::FailingInstanceCreation(QString description) {
    creationFailure() = std::move(description);
}

FailingInstanceCreation::~FailingInstanceCreation() {
    creationFailure().reset();
}

bool spreadsheetAvailable(platform::Prompts& prompts) {
    try {
        // A null result counts as a failure, just like a thrown one, and falls through to the
        // message.
        if (createInstance())
            return true;
    } catch (...) {
        // Every failure means the same thing here: no spreadsheet application.
    }
    prompts.message(core::kShortTitle, kNotInstalledText, platform::Buttons::Ok, platform::Icon::None);
    return false;
}

bool spreadsheetIsRunning() {
    try {
        // The embedded application is the one spreadsheet application here, so
        // its own name stands for the product the check was written for.
        return spreadsheet::Application::attach()->value() == spreadsheet::kApplicationName;
    } catch (...) {
        // Any failure to attach, including when no instance is running, reads as not running.
        return false;
    }
}

bool askToCloseRunningSpreadsheet(platform::Prompts& prompts) {
    if (!spreadsheetIsRunning())
        return false;
    // Only No counts as choosing to stop; Yes lets the caller go on while the instance runs.
    return prompts.message(core::kShortTitle, kRunningText, platform::Buttons::YesNo, platform::Icon::None) ==
           platform::Answer::No;
}

} // namespace tabulark::import
