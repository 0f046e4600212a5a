#include "extract/workerprotocol.h"

#include <QFile>
#include <cstdlib>
#include <unistd.h>

using tabulark::extract::WorkerReply;
using tabulark::extract::WorkerRequest;

// A converter worker that stands in for the real one in the worker tests: it
// answers as the real one does, but what it does with a file follows the
// file's name: "crash" crashes, "hang" never answers, "damaged" is not opened;
// any other file's text is its name and a page break.
int main() {
    return tabulark::extract::serveRequests([](const WorkerRequest& request) {
        if (request.sourcePath.contains("crash"))
            std::abort();
        if (request.sourcePath.contains("hang"))
            for (;;)
                pause();
        if (request.sourcePath.contains("damaged"))
            return WorkerReply{1, "Syntax Error: Couldn't find trailer dictionary\n"};
        QFile text(QString::fromLocal8Bit(request.outputPath));
        if (!text.open(QIODevice::WriteOnly) || text.write(request.sourcePath + '\f') < 0)
            return WorkerReply{2, "I/O Error: Couldn't open text file\n"};
        return WorkerReply{};
    });
}
