#pragma once

#include <QString>

namespace tabulark::core {

// The window's progress bar: a position from 0 to 100 (fractional values and
// values above 100 are accepted; the bar shows them as best it can) and a
// caption shown on the bar, "Progress Bar" when idle.
class ProgressBar {
public:
    virtual ~ProgressBar() = default;
    virtual void setPosition(double position) = 0;
    virtual double position() const = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual QString caption() const = 0;
};

inline const QString kIdleCaption = QStringLiteral("Progress Bar");

} // namespace tabulark::core
