#pragma once

#include <QString>
#include <optional>

namespace tabulark::platform {

// Whether the file descriptor is a terminal (standard error for progress
// display, for instance).
bool isTerminal(int fd);

// The width of the terminal on the descriptor, or `fallback` when unknown.
int terminalColumns(int fd, int fallback = 80);

// Shows the prompt on the controlling terminal and reads one line there with
// echo turned off; the terminal is restored afterwards. Empty optional when the
// process has no terminal or the input ended.
std::optional<QString> readSecretLine(const QString& prompt);

} // namespace tabulark::platform
