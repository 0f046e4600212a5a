// The password file against the plain line rule: the candidates are exactly
// its lines that are not empty, in order, and none holds a line end.
#include "batch/passwordfile.h"
#include "fuzzinput.h"

using namespace tabulark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader refills in 64 KiB chunks.
    const QByteArray text = fuzz::placeAcrossChunk(fuzz::bytesOf(data, size), 1 << 16);
    QStringList expected;
    for (const QByteArray& line : fuzz::splitLines(text))
        if (!line.isEmpty())
            expected << QString::fromLocal8Bit(line);
    const QStringList passwords = batch::readPasswordFile(fuzz::writeScratchFile(text));
    fuzz::require(passwords == expected, "the candidates are the lines that are not empty");
    fuzz::require(std::ranges::none_of(passwords,
                                       [](const QString& p) {
                                           return p.isEmpty() || p.contains(QLatin1Char('\n')) ||
                                                  p.contains(QLatin1Char('\r'));
                                       }),
                  "no candidate is empty or holds a line end");
    return 0;
}
