/*
 * Runs one converter or decryption step, either as a QProcess of its own or through a worker job,
 * and keeps the last kTailBytes of its error output as they arrive. When the run finishes, settle
 * passes the exit and the trimmed tail to an EndReading, which turns them into a ConverterEnd. It
 * then logs the run and emits ended. An EndReading is a plain function pointer, so converterEnd
 * and decryptionEnd can be swapped per run without further state.
 */
#include "extract/converterrun.h"

#include "platform/process.h"

namespace tabulark::extract {

Q_LOGGING_CATEGORY(converterLog, "tabulark.extract.converter", QtWarningMsg)

namespace {

// Enough for the converter's last messages; all of it would grow without
// bound on a damaged file that gives an error for every object.
constexpr qsizetype kTailBytes = 512;

// Appends, then cuts from the front, so only the newest bytes stay: 500 bytes held plus 100 more
// makes 600, and the first 88 are removed.
void keepTail(QByteArray& tail, const QByteArray& more) {
    tail += more;
    if (tail.size() > kTailBytes)
        tail.remove(0, tail.size() - kTailBytes);
}

// The tail as text; a character cut at its start is dropped rather than shown
// as a replacement character.
QString tailText(QByteArray tail) {
    // UTF-8 continuation bytes have 10 as their top two bits; a cut at a fixed byte count can land
    // inside a character.
    while (!tail.isEmpty() && (uchar(tail.front()) & 0xC0) == 0x80)
        tail.remove(0, 1);
    return QString::fromUtf8(tail).trimmed();
}

void logRun(const QString& commandText, const QString& outcome, const QString& errors) {
    QString line = commandText + QStringLiteral(" -> ") + outcome;
    if (!errors.isEmpty())
        line += QStringLiteral("; error output ends: ") + errors;
    qCDebug(converterLog).noquote() << line;
}

// Any exit code the switch does not name, such as 4 or a negative one, becomes UnknownStatus.
ConverterExit exitOf(int exitCode) {
    switch (exitCode) {
    case 0:
        return ConverterExit::Done;
    case 1:
        return ConverterExit::PdfNotOpened;
    case 2:
        return ConverterExit::OutputNotOpened;
    case 3:
        return ConverterExit::NotPermitted;
    case 99:
        return ConverterExit::OtherError;
    default:
        return ConverterExit::UnknownStatus;
    }
}

// The password test runs first, so output that holds both "Incorrect password" and "Syntax Error"
// reads as PasswordNeeded, not Damaged.
ConverterVerdict verdictOf(ConverterExit exit, const QString& errors) {
    switch (exit) {
    case ConverterExit::Done:
        return ConverterVerdict::Done;
    case ConverterExit::PdfNotOpened:
        // The converter's words for a file it could not open without the right password.
        if (errors.contains(QLatin1String("Incorrect password")))
            return ConverterVerdict::PasswordNeeded;
        // A syntax error reads as damage only when no "password" appears in any case; otherwise
        // the run falls to Failed.
        if (errors.contains(QLatin1String("Syntax Error")) &&
            !errors.contains(QLatin1String("password"), Qt::CaseInsensitive))
            return ConverterVerdict::Damaged;
        return ConverterVerdict::Failed;
    case ConverterExit::OtherError:
        return errors.contains(QLatin1String("page range")) ? ConverterVerdict::NoSuchPage
                                                            : ConverterVerdict::Failed;
    case ConverterExit::OutputNotOpened:
    case ConverterExit::NotPermitted:
    case ConverterExit::UnknownStatus:
    case ConverterExit::NotRun:
        break;
    }
    return ConverterVerdict::Failed;
}

} // namespace

ConverterEnd converterEnd(QProcess::ExitStatus status, int exitCode, QString errorTail) {
    // After a crash or kill the exit code is not read: the exit becomes NotRun, which verdictOf
    // reads as Failed.
    const ConverterExit exit = status == QProcess::NormalExit ? exitOf(exitCode) : ConverterExit::NotRun;
    const ConverterVerdict verdict = verdictOf(exit, errorTail);
    return {exit, std::move(errorTail), verdict};
}

ConverterEnd decryptionEnd(QProcess::ExitStatus status, int exitCode, QString errorTail) {
    // qpdf's statuses: 0 done, 3 done with warnings, 2 not done.
    if (status != QProcess::NormalExit)
        return {ConverterExit::NotRun, std::move(errorTail), ConverterVerdict::Failed};
    // Exit 3 counts as written. Exit 2 counts as a refused password only with "invalid password"
    // in the tail. Any other status, such as 1, is PdfNotOpened and Failed.
    const bool written = exitCode == 0 || exitCode == 3;
    const ConverterVerdict verdict = written ? ConverterVerdict::Done
                                     : exitCode == 2 && errorTail.contains(QLatin1String("invalid password"))
                                         ? ConverterVerdict::PasswordNeeded
                                         : ConverterVerdict::Failed;
    return {written ? ConverterExit::Done : ConverterExit::PdfNotOpened, std::move(errorTail), verdict};
}

// Both signals are connected before the process starts, so no error output or finish can go
// unseen.
ConverterRun::ConverterRun(const ConverterCommand& command, const QByteArray& input, EndReading readEnd)
    : m_commandText(command.text) {
    connect(&m_process, &QProcess::readyReadStandardError, this,
            [this] { keepTail(m_tail, m_process.readAllStandardError()); });
    connect(&m_process, &QProcess::finished, this,
            [this, readEnd](int exitCode, QProcess::ExitStatus status) {
                // The error output still buffered is read before settle, so the last messages
                // reach the tail, the verdict and the log.
                keepTail(m_tail, m_process.readAllStandardError());
                settle(status, exitCode, readEnd);
            });
    m_started = platform::startProcess(m_process, command.argv, input);
    if (!m_started)
        logRun(m_commandText, QStringLiteral("failed to start: ") + m_process.errorString(), {});
}

// When the job has already ended (no worker could start), settle runs inside this constructor and
// emits ended before any caller can connect; callers must check running() after construction.
ConverterRun::ConverterRun(const ConverterCommand& command, std::unique_ptr<WorkerJob> job)
    : m_commandText(command.text + QStringLiteral(" (by a converter worker)")), m_job(std::move(job)) {
    const auto settleJob = [this] {
        const WorkerOutcome& outcome = m_job->outcome();
        keepTail(m_tail, outcome.messages);
        // A worker's outcome is always read as a converter's; a worker that died carries CrashExit
        // and so ends as NotRun.
        settle(outcome.status, outcome.exitStatus, converterEnd);
    };
    m_started = true;
    if (m_job->running())
        connect(m_job.get(), &WorkerJob::ended, this, settleJob);
    else
        settleJob();
}

bool ConverterRun::running() const {
    return m_job ? m_job->running() : m_process.state() != QProcess::NotRunning;
}

void ConverterRun::settle(QProcess::ExitStatus status, int exitCode, EndReading readEnd) {
    m_end = readEnd(status, exitCode, tailText(m_tail));
    logRun(m_commandText,
           status == QProcess::NormalExit ? QStringLiteral("exit status %1").arg(exitCode)
                                          : QStringLiteral("crashed or was killed"),
           m_end.errorTail);
    emit ended();
}

void ConverterRun::stop() {
    // Dropping every connection first means neither a finish caused by the kill nor the job's
    // ended signal reaches settle: end() keeps its default NotRun, and no one hears ended.
    disconnect();
    m_process.disconnect(this);
    if (m_job) {
        m_job->disconnect(this);
        m_job->stop();
    } else if (running()) {
        m_process.kill();
        m_process.waitForFinished(-1);
    }
}

} // namespace tabulark::extract
