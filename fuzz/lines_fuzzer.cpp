// The line reader against the plain line rule, and the appender's round trip:
// lines appended and read back are the lines that went in, byte for byte.
#include "fuzzinput.h"
#include "platform/textfile.h"

#include <QFile>

using namespace tabulark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader refills in 64 KiB chunks.
    const QByteArray text = fuzz::placeAcrossChunk(fuzz::bytesOf(data, size), 1 << 16);
    const QString path = fuzz::writeScratchFile(text);

    QList<QByteArray> lines;
    {
        platform::LineReader reader(path);
        while (!reader.atEnd())
            lines.append(reader.readLine());
    }
    fuzz::require(lines == fuzz::splitLines(text), "the reader splits lines by the rule");

    QFile::remove(path);
    {
        platform::LineAppender appender(path);
        for (const QByteArray& line : lines)
            appender.writeLine(line);
        appender.close();
    }
    QFile file(path);
    fuzz::require(file.open(QIODevice::ReadOnly), "the appended file opens");
    const QByteArray written = file.readAll();
    fuzz::require(written == (lines.isEmpty() ? QByteArray() : lines.join("\r\n") + "\r\n"),
                  "every appended line ends in CR LF");
    fuzz::require(fuzz::splitLines(written) == lines, "appended lines read back unchanged");
    return 0;
}
