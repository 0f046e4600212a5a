#include "extract/commandline.h"
#include "extract/conversion.h"
#include "extract/passwordprompt.h"
#include "extract/pathtext.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tabulark::extract {
namespace {

const QString kConverter = QStringLiteral("/my temp/pdftotext");
const QString kSource = QStringLiteral("/in dir/a b.pdf");

TEST(ConverterCommand, TheFourCommandLines) {
    const struct {
        bool preview;
        const char* password;
        const char* text;
    } cases[] = {
        {true, "", R"("/my temp/pdftotext" -f 1 -l 100 "/in dir/a b.pdf")"},
        {true, "se cret", R"("/my temp/pdftotext" -opw "se cret"  -f 1 -l 100 "/in dir/a b.pdf")"},
        {false, "", R"("/my temp/pdftotext" "/in dir/a b.pdf")"},
        {false, "se cret", R"("/my temp/pdftotext" -opw "se cret" "/in dir/a b.pdf")"},
        {false, " ", R"("/my temp/pdftotext" -opw " " "/in dir/a b.pdf")"},
    };
    for (const auto& c : cases) {
        CommandRequest request;
        request.converterPath = kConverter;
        request.sourcePath = kSource;
        request.password = QString::fromUtf8(c.password);
        request.firstHundredPages = c.preview;
        const ConverterCommand command = converterCommand(request);
        EXPECT_EQ(command.text, QString::fromUtf8(c.text));
        QStringList argv{kConverter};
        if (*c.password)
            argv << QStringLiteral("-opw") << QString::fromUtf8(c.password);
        if (c.preview)
            argv << QStringLiteral("-f") << QStringLiteral("1") << QStringLiteral("-l")
                 << QStringLiteral("100");
        argv << kSource;
        EXPECT_EQ(command.argv, argv) << c.text;
    }
}

TEST(PasswordPrompt, ExactTextsMaskedAndCancelIsBlank) {
    testing::ScriptedPrompts prompts;
    prompts.type(QStringLiteral(" ")).cancel();
    EXPECT_EQ(askPassword(prompts, kSource), QStringLiteral(" "));
    EXPECT_EQ(askPassword(prompts, kSource), QString());
    const auto& asked = prompts.asked().front();
    EXPECT_EQ(asked.caption, QStringLiteral("Input Password"));
    EXPECT_EQ(asked.text, QStringLiteral("Enter password for file (/in dir/a b.pdf): \r\n"
                                         "Note: Leave this box blank if file is not password protected"));
    EXPECT_EQ(asked.defaultAnswer, QString());
    EXPECT_EQ(asked.echo, platform::Echo::Password);
}

TEST(PathText, FileNameAndWithoutExtension) {
    EXPECT_EQ(FileNameOfPath(QStringLiteral("/in/a.pdf")), QStringLiteral("a.pdf"));
    EXPECT_EQ(FileNameOfPath(QStringLiteral("a.pdf")), QStringLiteral("a.pdf"));
    const QString path = QStringLiteral("/in/a.b.pdf");
    EXPECT_EQ(withoutExtension(path), QStringLiteral("/in/a.b"));
    EXPECT_EQ(path, QStringLiteral("/in/a.b.pdf")); // the caller's text stays as it was
    EXPECT_EQ(withoutExtension(QStringLiteral("/My.Docs/report")), QStringLiteral("/My"));
    EXPECT_EQ(withoutExtension(QStringLiteral("/in/report")), QStringLiteral("/in/report"));
}

// Whatever a path holds reaches the converter as one argument, unchanged.
TEST(ConverterCommand, ShellCharactersReachTheConverterUnchanged) {
    QTemporaryDir dir;
    const QString record = dir.filePath(QStringLiteral("args"));
    const QString converter = testing::makeScript(dir.filePath(QStringLiteral("conv")),
                                                  "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" +
                                                      record.toUtf8() + "'\n");
    testing::RecordingBar bar;
    for (const QString& name : {QStringLiteral("q\"uote.pdf"), QStringLiteral("$(touch pwned).pdf"),
                                QStringLiteral("a;b&c `x`.pdf")}) {
        const Conversion conversion{.converterPath = converter,
                                    .workFolder = dir.path(),
                                    .sourcePath = dir.filePath(name),
                                    .password = {}};
        const OutputLocation location = planOutput(conversion.sourcePath, conversion.workFolder);
        RunAndWait(commandFor(conversion, location), bar, QString());
        EXPECT_EQ(testing::readBytes(record), "[" + conversion.sourcePath.toUtf8() + "]\n")
            << name.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pwned"))));
}

} // namespace
} // namespace tabulark::extract
