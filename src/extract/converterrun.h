#pragma once

#include "extract/commandline.h"
#include "extract/converterworkers.h"

#include <QLoggingCategory>
#include <QProcess>
#include <QString>
#include <memory>

namespace tabulark::extract {

// What each converter run did: off unless turned on, for instance with
// QT_LOGGING_RULES="tabulark.extract.converter.debug=true".
Q_DECLARE_LOGGING_CATEGORY(converterLog)

// The converter's exit statuses, as its manual gives their meaning.
enum class ConverterExit {
    Done,            // 0
    PdfNotOpened,    // 1: the PDF could not be opened (damaged, or a password is missing)
    OutputNotOpened, // 2: the output file could not be opened
    NotPermitted,    // 3: the PDF's permissions forbid it
    OtherError,      // 99: anything else, a page outside the file among it
    UnknownStatus,   // a status the manual does not name
    NotRun,          // could not be started, crashed or was killed
};

// What the end of a run says of the file.
enum class ConverterVerdict {
    Done,           // the text was written
    PasswordNeeded, // it cannot be opened without the right password
    Damaged,        // damaged or no PDF at all
    NoSuchPage,     // the file ends before the first page asked for
    Failed,         // any other end: nothing is said of the file
};

// How a converter run ended.
struct ConverterEnd {
    ConverterExit exit = ConverterExit::NotRun;
    QString errorTail; // the end of its error output, trimmed
    ConverterVerdict verdict = ConverterVerdict::Failed;

    bool operator==(const ConverterEnd&) const = default;
};

// The end of a run from its exit and the end of its error output. A file is
// damaged, or needs a password, or lacks the pages asked for, only when the
// converter says so plainly: a run that crashed, or ended in any other
// unclear way, says nothing of its file.
ConverterEnd converterEnd(QProcess::ExitStatus status, int exitCode, QString errorTail);

// The end of a run of qpdf decrypting a protected file, in the same terms:
// Done when it wrote the decrypted copy (warnings of a repaired file
// included), PasswordNeeded when it refused the password, Failed otherwise.
ConverterEnd decryptionEnd(QProcess::ExitStatus status, int exitCode, QString errorTail);

// How the end of a run is read: converterEnd, or decryptionEnd.
using EndReading = ConverterEnd (*)(QProcess::ExitStatus status, int exitCode, QString errorTail);

// One run of the converter (or of the decrypting step before it), started from
// its argument vector as platform::startProcess starts a program, with `input`
// on its standard input, or given to a converter worker. It keeps the end of
// the error output while it runs; when it ends, or when it cannot start, the
// converter log gets its command, how it ended and that end of its error
// output.
class ConverterRun : public QObject {
    Q_OBJECT
public:
    explicit ConverterRun(const ConverterCommand& command, const QByteArray& input = {},
                          EndReading readEnd = converterEnd);
    // A conversion by a converter worker; `command` is the converter's command
    // that would have done the same, for the log.
    ConverterRun(const ConverterCommand& command, std::unique_ptr<WorkerJob> job);
    ConverterRun(const ConverterRun&) = delete;
    ConverterRun& operator=(const ConverterRun&) = delete;

    bool started() const { return m_started; }
    bool running() const;
    // How it ended; a run that could not start, or has not ended, has not run.
    const ConverterEnd& end() const { return m_end; }
    // Ends it at once, without waiting for it and telling no one.
    void stop();

signals:
    // It has ended, and end() says how.
    void ended();

private:
    void settle(QProcess::ExitStatus status, int exitCode, EndReading readEnd);

    QString m_commandText;
    QByteArray m_tail;
    ConverterEnd m_end;
    bool m_started = false;
    std::unique_ptr<WorkerJob> m_job;
    // Last, so it goes first: a converter still running is ended as it goes,
    // and its end is still kept above.
    QProcess m_process;
};

} // namespace tabulark::extract
