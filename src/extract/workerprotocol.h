#pragma once

#include <QByteArray>
#include <QDataStream>
#include <functional>
#include <optional>

namespace tabulark::extract {

// What a converter worker is asked: one PDF's text (or its word boxes) into
// one file, as the converter's command with `[-tsv] -f first -l last SOURCE
// OUTPUT` writes it, and with the password the converter would take as
// `-upw`. A page number of 0 is not given: from the first page, or to the last.
struct WorkerRequest {
    QByteArray sourcePath;
    QByteArray outputPath;
    bool wordBoxes = false;
    int firstPage = 0;
    int lastPage = 0;
    std::optional<QByteArray> password;

    bool operator==(const WorkerRequest&) const = default;
};

// What the worker answers: the converter's exit status for that file and
// the messages it gave, each ended by a line end as the converter writes
// them on its error output.
struct WorkerReply {
    int exitStatus = 0;
    QByteArray messages;

    bool operator==(const WorkerReply&) const = default;
};

// The messages travel over the worker's standard input and output in
// QDataStream's form; a reader that meets a message still arriving
// reads nothing of it (see QDataStream::startTransaction).
QDataStream& operator<<(QDataStream& stream, const WorkerRequest& request);
QDataStream& operator>>(QDataStream& stream, WorkerRequest& request);
QDataStream& operator<<(QDataStream& stream, const WorkerReply& reply);
QDataStream& operator>>(QDataStream& stream, WorkerReply& reply);

// The one stream version both ends use.
inline constexpr QDataStream::Version kWorkerStreamVersion = QDataStream::Qt_6_4;

// The worker's side: reads requests on standard input, one after another,
// and answers each on standard output with what `convert` gives for it, the
// password wiped once it is used. Returns the program's exit status: 0 when
// the input ends, 1 when the answers cannot be written.
int serveRequests(const std::function<WorkerReply(const WorkerRequest&)>& convert);

} // namespace tabulark::extract
