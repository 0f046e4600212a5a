#pragma once

#include <QString>

namespace tabulark::core {

// The window caption and the settings section.
inline const QString kProductTitle = QStringLiteral("Tabulark");
// Captions every message box and prompt that names no caption of its own.
// The product title has no space to cut at, so it is its own short title.
inline const QString kShortTitle = QStringLiteral("Tabulark");

} // namespace tabulark::core
