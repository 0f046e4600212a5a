#include "support/scriptedprompts.h"

#include <gtest/gtest.h>

namespace tabulark::testing {

using platform::Answer;

ScriptedPrompts::~ScriptedPrompts() {
    EXPECT_TRUE(m_replies.empty()) << m_replies.size() << " scripted answers were never asked for";
}

ScriptedPrompts& ScriptedPrompts::answer(Answer answer) {
    m_replies.emplace_back(answer);
    ++m_queued;
    return *this;
}

ScriptedPrompts& ScriptedPrompts::type(const QString& text) {
    m_replies.emplace_back(std::optional<QString>(text));
    ++m_queued;
    return *this;
}

ScriptedPrompts& ScriptedPrompts::cancel() {
    m_replies.emplace_back(std::optional<QString>());
    ++m_queued;
    return *this;
}

ScriptedPrompts& ScriptedPrompts::fail(std::function<void()> thrower) {
    m_replies.emplace_back(std::move(thrower));
    ++m_queued;
    return *this;
}

ScriptedPrompts& ScriptedPrompts::during(std::function<void()> action) {
    m_during[m_queued] = std::move(action);
    return *this;
}

QStringList ScriptedPrompts::messages() const {
    QStringList texts;
    for (const Prompt& prompt : m_asked)
        if (prompt.kind == Prompt::Kind::Message)
            texts.append(prompt.text);
    return texts;
}

std::optional<ScriptedPrompts::Reply> ScriptedPrompts::next(const Prompt& prompt) {
    m_asked.push_back(prompt);
    if (const auto found = m_during.find(m_taken); found != m_during.end()) {
        auto action = std::move(found->second);
        m_during.erase(found);
        action();
    }
    if (m_replies.empty()) {
        ADD_FAILURE() << "Unexpected prompt: caption \"" << prompt.caption.toStdString() << "\", text \""
                      << prompt.text.toStdString() << "\"";
        return std::nullopt;
    }
    Reply reply = std::move(m_replies.front());
    m_replies.pop_front();
    ++m_taken;
    if (auto* thrower = std::get_if<std::function<void()>>(&reply))
        (*thrower)();
    return reply;
}

Answer ScriptedPrompts::message(const QString& caption, const QString& text, platform::Buttons buttons,
                                platform::Icon icon) {
    Prompt prompt;
    prompt.kind = Prompt::Kind::Message;
    prompt.caption = caption;
    prompt.text = text;
    prompt.buttons = buttons;
    prompt.icon = icon;
    const auto reply = next(prompt);
    if (reply) {
        if (const auto* answer = std::get_if<Answer>(&*reply))
            return *answer;
        ADD_FAILURE() << "A message box was answered with text";
    }
    return buttons == platform::Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

std::optional<QString> ScriptedPrompts::input(const QString& caption, const QString& text,
                                              const QString& defaultAnswer, platform::Echo echo) {
    Prompt prompt;
    prompt.kind = Prompt::Kind::Input;
    prompt.caption = caption;
    prompt.text = text;
    prompt.defaultAnswer = defaultAnswer;
    prompt.echo = echo;
    const auto reply = next(prompt);
    if (reply) {
        if (const auto* typed = std::get_if<std::optional<QString>>(&*reply))
            return *typed;
        ADD_FAILURE() << "An input box was answered with a button";
    }
    return std::nullopt;
}

QString ScriptedPrompts::browseForFolder(const QString& title, const QString& initialFolder) {
    Prompt prompt;
    prompt.kind = Prompt::Kind::BrowseForFolder;
    prompt.text = title;
    prompt.defaultAnswer = initialFolder;
    const auto reply = next(prompt);
    if (reply)
        if (const auto* typed = std::get_if<std::optional<QString>>(&*reply))
            return typed->value_or(QString());
    return {};
}

QString ScriptedPrompts::openFiles(const platform::OpenFilesRequest& request) {
    Prompt prompt;
    prompt.kind = Prompt::Kind::OpenFiles;
    prompt.text = request.title;
    prompt.filters = request.filters;
    const auto reply = next(prompt);
    if (reply)
        if (const auto* typed = std::get_if<std::optional<QString>>(&*reply))
            return typed->value_or(QString());
    return {};
}

void ScriptedPrompts::openFolder(const QString& folder) {
    Prompt prompt;
    prompt.kind = Prompt::Kind::OpenFolder;
    prompt.text = folder;
    m_asked.push_back(prompt);
}

} // namespace tabulark::testing
