#include "extract/workerprotocol.h"

namespace tabulark::extract {

QDataStream& operator<<(QDataStream& stream, const WorkerRequest& request) {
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
    stream >> request.sourcePath >> request.outputPath >> request.wordBoxes >> first >> last >> hasPassword >> password;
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

} // namespace tabulark::extract
