// The sample record's scramble: any text without NUL bytes comes back
// unchanged under any key, also through the Latin-1 text the settings keep,
// and the scrambled text never holds a NUL that would cut the stored value.
#include "filelist/samplefiles.h"
#include "fuzzinput.h"

using namespace tabulark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte says how much of the rest is the key (at least one byte).
    const QByteArray input = fuzz::bytesOf(data + 1, size - 1);
    const qsizetype keyLength = 1 + data[0] % 16;
    if (input.size() < keyLength)
        return 0;
    QByteArray key = input.left(keyLength);
    QByteArray text = input.mid(keyLength);
    text.replace('\0', '\1');

    const QByteArray scrambled = filelist::scrambleBytes(text, key);
    fuzz::require(scrambled.size() == text.size(), "one byte for one byte");
    fuzz::require(!scrambled.contains('\0'), "no NUL in the scrambled text");
    const QString stored = QString::fromLatin1(scrambled);
    fuzz::require(filelist::unscrambleBytes(stored.toLatin1(), key) == text, "the scramble round trip");
    return 0;
}
