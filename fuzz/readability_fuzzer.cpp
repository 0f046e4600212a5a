// The readability judge on any converter output: it never reports a failure
// for a file it can read, and its verdict is the rule applied to the decoded
// characters: unreadable when fewer than six are printable and any is not.
#include "extract/readability.h"
#include "extract/textreading.h"
#include "fuzzinput.h"

using namespace tabulark;

namespace {

class NoPrompts : public platform::Prompts {
public:
    platform::Answer message(const QString&, const QString&, platform::Buttons, platform::Icon) override {
        fuzz::require(false, "no failure is reported");
        return platform::Answer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&, platform::Echo) override {
        return std::nullopt;
    }
    QString browseForFolder(const QString&, const QString&) override { return {}; }
    QString openFiles(const platform::OpenFilesRequest&) override { return {}; }
    void openFolder(const QString&) override {}
};

bool expectedVerdict(const QByteArray& text) {
    int printable = 0, other = 0;
    for (const QByteArray& line : fuzz::splitLines(text))
        for (const char32_t c : QString::fromUtf8(line).toUcs4())
            (extract::isPrintable(c) ? printable : other) += 1;
    return printable < 6 && other > 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text = fuzz::bytesOf(data, size);
    NoPrompts prompts;
    fuzz::require(extract::textIsUnreadable(prompts, fuzz::writeScratchFile(text)) == expectedVerdict(text),
                  "the verdict follows the rule");
    return 0;
}
