#pragma once

#include "platform/prompts.h"
#include "support/qtprinters.h"

#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace tabulark::testing {

// One prompt as the program asked it.
struct Prompt {
    enum class Kind { Message, Input, BrowseForFolder, OpenFiles, OpenFolder };
    Kind kind = Kind::Message;
    QString caption;
    QString text; // message text, input prompt, browser title, dialog title or folder opened
    platform::Buttons buttons = platform::Buttons::Ok;
    platform::Icon icon = platform::Icon::None;
    QString defaultAnswer; // input default, initial folder
    platform::Echo echo = platform::Echo::Normal;
    QStringList filters;
};

// Answers prompts from a queue and records every prompt. A prompt that finds
// the queue empty fails the running test (and is answered OK / Cancel).
class ScriptedPrompts final : public platform::Prompts {
public:
    using Reply = std::variant<platform::Answer, std::optional<QString>, std::function<void()>>;

    ~ScriptedPrompts() override;

    // Queue answers, in the order the prompts will come.
    ScriptedPrompts& answer(platform::Answer answer);
    ScriptedPrompts& type(const QString& text);           // input / folder / open-files answer
    ScriptedPrompts& cancel();                            // input cancelled
    ScriptedPrompts& fail(std::function<void()> thrower); // the dialog itself fails
    // Runs while the prompt that takes the next queued answer is showing.
    ScriptedPrompts& during(std::function<void()> action);

    const std::vector<Prompt>& asked() const { return m_asked; }
    // Texts of the message prompts only, in order.
    QStringList messages() const;
    void clear() { m_asked.clear(); }
    // Whether every queued answer was used.
    bool exhausted() const { return m_replies.empty(); }

    platform::Answer message(const QString& caption, const QString& text, platform::Buttons buttons,
                             platform::Icon icon) override;
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& defaultAnswer,
                                 platform::Echo echo) override;
    QString browseForFolder(const QString& title, const QString& initialFolder) override;
    QString openFiles(const platform::OpenFilesRequest& request) override;
    void openFolder(const QString& folder) override;

private:
    std::optional<Reply> next(const Prompt& prompt);

    std::deque<Reply> m_replies;
    std::map<std::size_t, std::function<void()>> m_during; // by the number of the answer they go with
    std::size_t m_queued = 0;
    std::size_t m_taken = 0;
    std::vector<Prompt> m_asked;
};

} // namespace tabulark::testing
