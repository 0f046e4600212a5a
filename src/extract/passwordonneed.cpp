#include "extract/passwordonneed.h"

#include "extract/passwordprompt.h"

namespace tabulark::extract {

OutputLocation convertAskingOnNeed(const QString& sourcePath, QStringList& answers,
                                   platform::Prompts& prompts, const ConvertWithPassword& convert) {
    OutputLocation location = convert(QString());
    for (qsizetype i = 0; location.verdict == ConverterVerdict::PasswordNeeded && i < answers.size(); ++i)
        location = convert(answers[i]);
    for (int asked = 0; location.verdict == ConverterVerdict::PasswordNeeded && asked < kPasswordAsks;
         ++asked) {
        const QString answer = askPassword(prompts, sourcePath, asked > 0);
        if (answer.isEmpty())
            break;
        // A password that did not open this file may still open a later one.
        if (!answers.contains(answer))
            answers.append(answer);
        location = convert(answer);
    }
    return location;
}

} // namespace tabulark::extract
