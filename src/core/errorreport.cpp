/*
 * Builds and shows the "Application Error" report: the description of the exception being handled,
 * the procedure's location and the failing step's number, shown as a warning with only OK.
 */
#include "core/errorreport.h"

namespace tabulark::core {

QString errorReportText(const QString& description, const QString& location, int line) {
    return description + QStringLiteral("\r\n") + location + QStringLiteral("at line ") +
           QString::number(line) + QStringLiteral("\r\r") +
           QStringLiteral("Please email screenshot of this message to ") + kSupportAddress;
}

void reportError(platform::Prompts& prompts, const QString& description, const QString& location, int line) {
    prompts.message(QStringLiteral("Application Error"), errorReportText(description, location, line),
                    platform::Buttons::Ok, platform::Icon::Warning);
}

// The bare throw rethrows the exception being handled so it can be sorted by type, so this must be
// called from inside a catch block.
QString describeCurrentException() {
    try {
        throw;
    } catch (const platform::Failure& failure) {
        return failure.description();
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Out of memory");
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QStringLiteral("Unknown failure");
    }
}

// Called from the catch-all of Procedure's step and test, where an exception is always active.
void Procedure::report(int line) const {
    reportError(m_prompts, describeCurrentException(), m_location, line);
}

} // namespace tabulark::core
