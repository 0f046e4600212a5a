#pragma once

#include <QStringView>

namespace tabulark::extract {

// Whether the readability judge counts a character as printable. Characters
// of the Western (Windows-1252) code page count by their code there: 32 to 126
// and 160 to 255 are printable, so curly quotes, dashes and the euro sign
// (128 to 159) are not, accented letters are. Graphic characters outside that
// code page (any script) are printable; controls, format characters and the
// replacement character that stands for undecodable bytes are not.
bool isPrintable(char32_t character);

// The readability judge: text is unreadable when it holds fewer than six
// printable characters and at least one that is not printable (what a scan
// without a text layer gives). Text is given piece by piece, line terminators
// left out; the judgement is settled at the sixth printable character.
class ReadabilityJudge {
public:
    // Judges more text; false once the text is settled as readable, so the
    // rest need not be read.
    bool take(QStringView text);
    bool unreadable() const { return m_unreadable; }

private:
    bool m_unreadable = false;
    int m_printable = 0;
};

} // namespace tabulark::extract
