#include "extract/passwordprompt.h"

namespace tabulark::extract {

QString askPassword(platform::Prompts& prompts, const QString& sourcePath, bool again) {
    QString prompt = QStringLiteral("Enter password for file (") + sourcePath + QStringLiteral("): ") +
                     QStringLiteral("\r\n") +
                     QStringLiteral("Note: Leave this box blank if file is not password protected");
    if (again)
        prompt += QStringLiteral("\r\n") + QStringLiteral("The password was not accepted.");
    return prompts.input(QStringLiteral("Input Password"), prompt, QString(), platform::Echo::Password)
        .value_or(QString());
}

} // namespace tabulark::extract
