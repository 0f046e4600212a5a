#include "importrunfixture.h"

#include <QDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace tabulark::import {
namespace {

// A converter that notes when each conversion starts and ends (in
// nanoseconds), takes a moment, and writes one line naming its PDF; a PDF
// whose name holds "scan" gets form feeds only, as a scan does.
QByteArray timedConverter(const QString& log) {
    return "for a; do last=\"$a\"; done\n"
           "echo \"start $(date +%s%N)\" >> '" +
           log.toUtf8() +
           "'\n"
           "sleep 0.2\n"
           "case \"$last\" in *scan*) printf '\\f\\f\\n' ;; *) printf 'text of %s\\n' \"${last##*/}\" ;; "
           "esac "
           "> \"${last%.*}.txt\"\n"
           "echo \"end $(date +%s%N)\" >> '" +
           log.toUtf8() + "'\n";
}

// The most conversions that ran at the same moment, from the log.
int mostAtOnce(const QString& log) {
    QList<std::pair<qint64, int>> events;
    for (const QByteArray& line : readBytes(log).split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            events.append({parts[1].toLongLong(), parts[0] == "start" ? 1 : -1});
    }
    std::sort(events.begin(), events.end()); // an end before a start at the same moment
    int running = 0, most = 0;
    for (const auto& [at, change] : events)
        most = std::max(most, running += change);
    return most;
}

class ConversionsAheadTest : public ImportRunTest {
protected:
    QStringList files() {
        QStringList list;
        for (const char* name : {"a.pdf", "b.pdf", "scan.pdf", "c.pdf", "d.pdf", "e.pdf"}) {
            const QString file = path(QLatin1String(name));
            writeBytes(file, "%PDF");
            list << file;
        }
        return list;
    }
    // What one run leaves: the workbook's rows, the closing message and the text files on disk.
    struct Result {
        Rows rows;
        QStringList messages;
        QStringList leftOnDisk;
        bool operator==(const Result&) const = default;
    };
    Result runWith(int jobs, const QString& log) {
        quitAllInstances();
        m_prompts.clear();
        m_jobs = jobs;
        m_prompts.answer(platform::Answer::Ok);
        run(files());
        Result result{activeRows(), m_prompts.messages(),
                      QDir(path(QString())).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)};
        for (const QString& name : result.leftOnDisk)
            QFile::remove(path(name));
        QFile::remove(log);
        return result;
    }
};

TEST_F(ConversionsAheadTest, TheResultIsTheSameAsOneAtATime) {
    const QString log = path(QStringLiteral("times.log"));
    m_converter.useScript(timedConverter(log));
    const Result one = runWith(1, log);
    const Result three = runWith(3, log);
    EXPECT_EQ(three, one);
    EXPECT_EQ(one.leftOnDisk, QStringList{QStringLiteral("scan.txt")});
    EXPECT_EQ(one.rows.size(), 5);
}

TEST_F(ConversionsAheadTest, AtMostTheLimitRunAtOnce) {
    const QString log = path(QStringLiteral("times.log"));
    m_converter.useScript(timedConverter(log));
    m_jobs = 3;
    m_prompts.answer(platform::Answer::Ok);
    run(files());
    const int most = mostAtOnce(log);
    EXPECT_LE(most, 3);
    EXPECT_GE(most, 2); // they did overlap
}

TEST_F(ConversionsAheadTest, NothingConvertsBeforeItsPromptIsAnswered) {
    const QString log = path(QStringLiteral("times.log"));
    m_converter.useScript(timedConverter(log));
    m_jobs = 4;
    m_options.passwordChecked = true;
    QList<int> startedAtPrompt;
    auto count = [&] { startedAtPrompt << int(readBytes(log).count("start")); };
    m_prompts.during(count).type(QString()).during(count).type(QString()).during(count).type(QString());
    m_prompts.answer(platform::Answer::Ok);
    const QStringList list = files().mid(0, 3);
    run(list);
    EXPECT_EQ(startedAtPrompt, (QList<int>{0, 1, 2}));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(m_prompts.asked()[size_t(i)].text.contains(list[i])) << i;
}

} // namespace
} // namespace tabulark::import
