#pragma once

#include "extract/conversion.h"
#include "platform/prompts.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace tabulark::extract {

// How many times one file's password is asked before the file is passed over.
inline constexpr int kPasswordAsks = 3;

// One conversion of the file being worked on, with a password (empty: none).
using ConvertWithPassword = std::function<OutputLocation(const QString& password)>;

// Converts a file, asking for its password only when it needs one: first
// without a password; when the converter says one is needed, with each of
// `answers` in turn, then with what the user types, asked up to kPasswordAsks
// times. Cancel or a blank answer gives the file up. Every answer typed joins
// `answers`, in the order given, for the files after it. Returns the last
// conversion's location: one without text when no password opened the file.
OutputLocation convertAskingOnNeed(const QString& sourcePath, QStringList& answers,
                                   platform::Prompts& prompts, const ConvertWithPassword& convert);

} // namespace tabulark::extract
