#pragma once

#include "platform/failure.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tabulark::platform {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Warning, Question, Critical };
enum class Answer { Ok, Cancel, Yes, No };
enum class Echo { Normal, Password };

// The open-file dialog's result did not fit its buffer (the dialog's error 20476).
class BufferTooSmall : public Failure {
public:
    BufferTooSmall() : Failure(QStringLiteral("The file name buffer is too small for the files chosen.")) {}
};

// What the open-file dialog is asked for; the result form is one path, or a
// folder followed by NUL-separated names when several files are chosen.
struct OpenFilesRequest {
    QString title;
    QStringList filters; // "PDF Files (*.pdf)" style entries, the first active
    int bufferSize = 30000;
};

// Every modal question the program asks goes through this interface, so that
// logic runs without widgets and tests can answer from a script. Texts are
// passed exactly as the program forms them (CR and CR LF included).
class Prompts {
public:
    virtual ~Prompts() = default;
    virtual Answer message(const QString& caption, const QString& text, Buttons buttons, Icon icon) = 0;
    // Empty optional on Cancel.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt,
                                         const QString& defaultAnswer, Echo echo) = 0;
    // Empty text on Cancel.
    virtual QString browseForFolder(const QString& title, const QString& initialFolder) = 0;
    // Empty text on Cancel; throws BufferTooSmall when the result does not fit.
    virtual QString openFiles(const OpenFilesRequest& request) = 0;
    virtual void openFolder(const QString& folder) = 0;
};

} // namespace tabulark::platform
