#pragma once

#include "platform/prompts.h"

#include <QString>

namespace tabulark::extract {

// Asks for the password of one file; Cancel gives the empty text. The field
// masks what is typed.
QString askPassword(platform::Prompts& prompts, const QString& sourcePath);

} // namespace tabulark::extract
