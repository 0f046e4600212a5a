#pragma once

#include "platform/prompts.h"

#include <QString>

namespace tabulark::extract {

// Asks for the password of one file; Cancel gives the empty text. The field
// masks what is typed. Asked `again` after a password that did not open the
// file, the text says so in a line of its own at the end.
QString askPassword(platform::Prompts& prompts, const QString& sourcePath, bool again = false);

} // namespace tabulark::extract
