/*
 * Puts worker requests and replies into QDataStream form and runs the worker's loop: read a
 * request from standard input, convert it, write the reply to standard output. Both ends must use
 * kWorkerStreamVersion and read the fields in the order they were written.
 */
#include "extract/workerprotocol.h"

#include "platform/secretmemory.h"

#include <QFile>
#include <unistd.h>

namespace tabulark::extract {

QDataStream& operator<<(QDataStream& stream, const WorkerRequest& request) {
    // The password goes as a flag and then its bytes (empty when absent), so no password and an
    // empty one stay distinct.
    stream << request.sourcePath << request.outputPath << request.wordBoxes << qint32(request.firstPage)
           << qint32(request.lastPage) << request.password.has_value()
           << request.password.value_or(QByteArray());
    return stream;
}

QDataStream& operator>>(QDataStream& stream, WorkerRequest& request) {
    qint32 first = 0;
    qint32 last = 0;
    bool hasPassword = false;
    QByteArray password;
    stream >> request.sourcePath >> request.outputPath >> request.wordBoxes >> first >> last >> hasPassword >>
        password;
    request.firstPage = first;
    request.lastPage = last;
    request.password = hasPassword ? std::optional<QByteArray>(password) : std::nullopt;
    return stream;
}

QDataStream& operator<<(QDataStream& stream, const WorkerReply& reply) {
    return stream << qint32(reply.exitStatus) << reply.messages;
}

QDataStream& operator>>(QDataStream& stream, WorkerReply& reply) {
    qint32 status = 0;
    stream >> status >> reply.messages;
    reply.exitStatus = status;
    return stream;
}

int serveRequests(const std::function<WorkerReply(const WorkerRequest&)>& convert) {
    // Unbuffered: a buffered read would wait to fill its buffer with requests not yet sent.
    QFile input;
    QFile output;
    if (!input.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered) ||
        !output.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 1;
    QDataStream requests(&input);
    requests.setVersion(kWorkerStreamVersion);
    for (;;) {
        WorkerRequest request;
        requests >> request;
        // A request that is cut short or absent leaves the status not Ok, which ends the loop with
        // 0.
        if (requests.status() != QDataStream::Ok)
            return 0; // the input has ended
        // The reply is built in memory first so that it goes out in a single write.
        QByteArray answer;
        {
            QDataStream stream(&answer, QIODevice::WriteOnly);
            stream.setVersion(kWorkerStreamVersion);
            stream << convert(request);
        }
        // Wiped once convert has used it, before the next request is read.
        if (request.password)
            platform::wipe(*request.password);
        // A short write ends the worker with status 1.
        if (output.write(answer) != answer.size())
            return 1;
    }
}

} // namespace tabulark::extract
