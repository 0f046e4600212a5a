#pragma once

#include <QString>

namespace tabulark::platform {

// The folder that holds the converter copy, the staging file and redirected
// converter output. TEMP is used when it names a folder owned by this user
// that nobody else can write; otherwise the private folder tabulark-<uid>
// (mode 0700) in the system's temporary folder, created when missing. A
// shared, world-writable folder would let another local user plant the
// converter that Tabulark runs or swap the staging file.
// Throws Failure when no safe folder can be had.
QString temporaryFolder();

} // namespace tabulark::platform
