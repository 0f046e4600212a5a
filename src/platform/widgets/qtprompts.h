#pragma once

#include "platform/prompts.h"

#include <QPointer>
#include <QWidget>

namespace tabulark::platform {

// Shows the prompts as Qt dialogs, modal to the given window.
class QtPrompts final : public Prompts {
public:
    explicit QtPrompts(QWidget* owner = nullptr) : m_owner(owner) {}
    void setOwner(QWidget* owner) { m_owner = owner; }

    Answer message(const QString& caption, const QString& text, Buttons buttons, Icon icon) override;
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& defaultAnswer,
                                 Echo echo) override;
    QString browseForFolder(const QString& title, const QString& initialFolder) override;
    QString openFiles(const OpenFilesRequest& request) override;
    void openFolder(const QString& folder) override;

    // Message texts use lone CRs and CR LF pairs; on screen each is one line break.
    static QString forDisplay(const QString& text);

private:
    QPointer<QWidget> m_owner;
};

} // namespace tabulark::platform
