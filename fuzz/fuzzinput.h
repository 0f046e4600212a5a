#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace tabulark::fuzz {

// The fuzzer's input as bytes.
inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Writes the bytes to one scratch file of the fuzzing process (in a private
// temporary folder removed at exit) and returns its path; each call replaces
// the previous content.
QString writeScratchFile(const QByteArray& bytes);

// The first input byte, when odd, asks for a run of filler bytes in front of
// the rest that ends just before the given chunk boundary, so the input's line
// ends and delimiters fall across a reader's refill. The next byte says how
// close to the boundary. Returns the input without the control bytes.
QByteArray placeAcrossChunk(const QByteArray& input, qsizetype chunk);

// The lines of a text by the plain rule, one byte at a time: a line ends at
// LF, CR LF or a lone CR, and a last line without terminator still counts.
// The oracle the line readers are checked against.
QList<QByteArray> splitLines(const QByteArray& text);

// Stops the run with a message when a property does not hold.
void require(bool holds, const char* what);

} // namespace tabulark::fuzz
