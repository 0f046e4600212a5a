#pragma once

#include <QIcon>

namespace tabulark::shell {

// Tabulark's own window icon: a page turning into a table.
QIcon applicationIcon();

} // namespace tabulark::shell
