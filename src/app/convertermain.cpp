#include "extract/textworker/pdftext.h"
#include "extract/workerprotocol.h"

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

// tabulark-converter: a converter worker. It reads conversion requests on its
// standard input, one after another, writes each file's text as the
// converter program would, and answers each request on its standard output;
// it ends when its input ends. The program that started it reads the answers.
int main() {
    // A worker busy with a file when its program dies ends with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1)
        return 0;
    tabulark::extract::prepareTextConversion();
    return tabulark::extract::serveRequests(tabulark::extract::convertToText);
}
