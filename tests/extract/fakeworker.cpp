#include "extract/workerprotocol.h"

#include <QFile>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

using tabulark::extract::WorkerReply;
using tabulark::extract::WorkerRequest;

// A converter worker that stands in for the real one in the worker tests: it
// answers as the real one does, but what it does with a file follows the
// file's name: "crash" crashes, "hang" never answers, "damaged" is not opened;
// any other file's text is its name and a page break.
int main() {
    QFile input;
    QFile output;
    if (!input.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered) ||
        !output.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 1;
    QDataStream requests(&input);
    requests.setVersion(tabulark::extract::kWorkerStreamVersion);
    for (;;) {
        WorkerRequest request;
        requests >> request;
        if (requests.status() != QDataStream::Ok)
            return 0;
        WorkerReply reply;
        if (request.sourcePath.contains("crash"))
            std::abort();
        if (request.sourcePath.contains("hang"))
            for (;;)
                pause();
        if (request.sourcePath.contains("damaged")) {
            reply = {1, "Syntax Error: Couldn't find trailer dictionary\n"};
        } else {
            QFile text(QString::fromLocal8Bit(request.outputPath));
            if (!text.open(QIODevice::WriteOnly))
                return 1;
            text.write(request.sourcePath + '\f');
        }
        QByteArray answer;
        QDataStream stream(&answer, QIODevice::WriteOnly);
        stream.setVersion(tabulark::extract::kWorkerStreamVersion);
        stream << reply;
        output.write(answer);
    }
}
