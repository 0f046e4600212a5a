#pragma once

#include "platform/failure.h"
#include "platform/prompts.h"
#include "platform/shutdown.h"

#include <QString>
#include <exception>
#include <utility>

namespace tabulark::core {

// Where a reporting procedure lives, as the error report names it.
namespace location {
inline const QString readTextLines = QStringLiteral("in Marrowdale2021/08/31.Main.ReadFileToStringFSOLine ");
inline const QString judgeText = QStringLiteral("in Marrowdale2021/08/31.Main.NoTextPDF ");
inline const QString appendText = QStringLiteral("in Marrowdale2021/08/31.Main.AppendFileFSO ");
inline const QString preview = QStringLiteral("in Marrowdale2021/08/31.Form1.ListView1_Click ");
inline const QString addPdfFiles = QStringLiteral("in Marrowdale2021/08/31.Form1.PushButton1_Click ");
inline const QString startImport = QStringLiteral("in Marrowdale2021/08/31.Form1.PushButton2_Click ");
inline const QString moveUp = QStringLiteral("in Marrowdale2021/08/31.Form1.PushButton3_Click ");
inline const QString addFolderFiles = QStringLiteral("in Marrowdale2021/08/31.Form1.PushButton4_Click ");
inline const QString startUp = QStringLiteral("in Marrowdale2021/08/31.Form1.Form_Load ");
inline const QString moveDown = QStringLiteral("in Marrowdale2021/08/31.Form1.PushButton5_Click ");
inline const QString help = QStringLiteral("in Marrowdale2021/08/31.Form1.PushButton6_Click ");
inline const QString clearList = QStringLiteral("in Marrowdale2021/08/31.Form1.PushButton7_Click ");
inline const QString loadSampleFiles = QStringLiteral("in Marrowdale2021/08/31.Form1.PushButton8_Click ");
inline const QString collectSubFolders =
    QStringLiteral("in Ferrowick2021/08/31.AddFolder.GetSubDirectories2016 ");
} // namespace location

// Where users are asked to send a screenshot of an error report.
inline const QString kSupportAddress = QStringLiteral("support@quillmoor.example");

// The text of the "Application Error" message.
QString errorReportText(const QString& description, const QString& location, int line);

// Shows the "Application Error" message and waits for OK.
void reportError(platform::Prompts& prompts, const QString& description, const QString& location, int line);

// The description of whatever a step threw.
QString describeCurrentException();

// Runs the numbered statements of one reporting procedure. A failing step is
// reported with its number and the procedure goes on with the next; a failing
// test counts as passed, so the branch it guards runs. A failure inside a
// called procedure without a trap of its own ends that callee and is reported
// here, at the caller's step, simply because the exception travels up to it.
// Only the program's closing (Abandoned) passes through.
class Procedure {
public:
    Procedure(platform::Prompts& prompts, QString location)
        : m_prompts(prompts), m_location(std::move(location)) {}

    platform::Prompts& prompts() const { return m_prompts; }

    // Runs one statement; returns false when it failed (and was reported).
    template <typename F> bool step(int line, F&& statement) {
        try {
            std::forward<F>(statement)();
            return true;
        } catch (const platform::Abandoned&) {
            throw;
        } catch (...) {
            report(line);
            return false;
        }
    }

    // Evaluates a condition; a failure is reported and reads as true.
    template <typename F> bool test(int line, F&& condition) {
        try {
            return static_cast<bool>(std::forward<F>(condition)());
        } catch (const platform::Abandoned&) {
            throw;
        } catch (...) {
            report(line);
            return true;
        }
    }

    // Reports the exception being handled at the given line.
    void report(int line) const;

private:
    platform::Prompts& m_prompts;
    QString m_location;
};

} // namespace tabulark::core
