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

// The readability judgement over a text given piece by piece: unreadable when
// the text holds fewer than six printable characters and at least one that is
// not printable. Settled (readable) at the sixth printable character.
class ReadabilityJudge {
public:
    // Takes the next piece; false once the verdict is settled.
    bool take(QStringView text);
    bool unreadable() const { return m_unreadable; }

private:
    bool m_unreadable = false;
    int m_printable = 0;
};

} // namespace tabulark::extract
