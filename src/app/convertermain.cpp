#include "extract/textworker/pdftext.h"
#include "extract/workerprotocol.h"
#include "platform/secretmemory.h"

#include <QFile>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

using tabulark::extract::kWorkerStreamVersion;

// tabulark-converter: a converter worker. It reads conversion requests on its
// standard input, one after another, writes each file's text as the
// converter program would, and answers each request on its standard output;
// it ends when its input ends. The program that started it reads the answers.
int main() {
    // A worker busy with a file when its program dies ends with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1)
        return 0;

    QFile input;
    QFile output;
    if (!input.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered) ||
        !output.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 1;
    QDataStream requests(&input);
    requests.setVersion(kWorkerStreamVersion);
    tabulark::extract::prepareTextConversion();
    for (;;) {
        tabulark::extract::WorkerRequest request;
        requests >> request;
        if (requests.status() != QDataStream::Ok)
            return 0; // the input has ended
        QByteArray answer;
        {
            QDataStream stream(&answer, QIODevice::WriteOnly);
            stream.setVersion(kWorkerStreamVersion);
            stream << tabulark::extract::convertToText(request);
        }
        if (request.password)
            tabulark::platform::wipe(*request.password);
        if (output.write(answer) != answer.size())
            return 1;
    }
}
