#include "extract/converterlog.h"

#include "platform/process.h"

#include <QVariant>
#include <memory>

namespace tabulark::extract {

Q_LOGGING_CATEGORY(converterLog, "tabulark.extract.converter", QtWarningMsg)

namespace {

// Enough for the converter's last messages; all of it would grow without
// bound on a damaged file that gives an error for every object.
constexpr qsizetype kTailBytes = 512;

void keepTail(QByteArray& tail, const QByteArray& more) {
    tail += more;
    if (tail.size() > kTailBytes)
        tail.remove(0, tail.size() - kTailBytes);
}

// The tail as text; a character cut at its start is dropped rather than shown
// as a replacement character.
QString tailText(QByteArray tail) {
    while (!tail.isEmpty() && (uchar(tail.front()) & 0xC0) == 0x80)
        tail.remove(0, 1);
    return QString::fromUtf8(tail).trimmed();
}

void logRun(const QString& commandText, const QString& outcome, const QByteArray& tail) {
    QString line = commandText + QStringLiteral(" -> ") + outcome;
    if (const QString errors = tailText(tail); !errors.isEmpty())
        line += QStringLiteral("; error output ends: ") + errors;
    qCDebug(converterLog).noquote() << line;
}

// Where the verdicts on the file are kept on the process, decided while the
// error output is at hand.
constexpr const char* kDamagedProperty = "tabulark.damagedFile";
constexpr const char* kPasswordProperty = "tabulark.passwordNeeded";
constexpr const char* kNoSuchPageProperty = "tabulark.noSuchPage";

bool errorsSayDamaged(int exitCode, const QString& errors) {
    return exitCode == 1 && errors.contains(QLatin1String("Syntax Error")) &&
           !errors.contains(QLatin1String("password"), Qt::CaseInsensitive);
}

// The converter's words for a file it could not open without the right password.
bool errorsSayPasswordNeeded(int exitCode, const QString& errors) {
    return exitCode == 1 && errors.contains(QLatin1String("Incorrect password"));
}

} // namespace

bool startConverter(QProcess& process, const ConverterCommand& command) {
    const QString text = maskedText(command);
    auto tail = std::make_shared<QByteArray>();
    QObject::connect(&process, &QProcess::readyReadStandardError, &process,
                     [&process, tail] { keepTail(*tail, process.readAllStandardError()); });
    QObject::connect(
        &process, &QProcess::finished, &process,
        [&process, tail, text](int exitCode, QProcess::ExitStatus status) {
            keepTail(*tail, process.readAllStandardError());
            const bool ended = status == QProcess::NormalExit;
            const QString errors = tailText(*tail);
            process.setProperty(kDamagedProperty, ended && errorsSayDamaged(exitCode, errors));
            process.setProperty(kPasswordProperty, ended && errorsSayPasswordNeeded(exitCode, errors));
            process.setProperty(kNoSuchPageProperty,
                                ended && exitCode == 99 && errors.contains(QLatin1String("page range")));
            logRun(text,
                   status == QProcess::NormalExit ? QStringLiteral("exit status %1").arg(exitCode)
                                                  : QStringLiteral("crashed or was killed"),
                   *tail);
        });
    if (platform::startProcess(process, command.argv))
        return true;
    logRun(text, QStringLiteral("failed to start: ") + process.errorString(), {});
    return false;
}

bool saidDamaged(const QProcess& process) {
    return process.property(kDamagedProperty).toBool();
}

bool saidPasswordNeeded(const QProcess& process) {
    return process.property(kPasswordProperty).toBool();
}

bool saidNoSuchPage(const QProcess& process) {
    return process.property(kNoSuchPageProperty).toBool();
}

} // namespace tabulark::extract
