#pragma once

#include <QString>
#include <stdexcept>

namespace tabulark::platform {

// A failure carries the platform's description of what went wrong. Reporting
// procedures catch it and show the description in the error report.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description) {}
    const QString& description() const { return m_description; }

private:
    QString m_description;
};

} // namespace tabulark::platform
