#include "extract/conversionsahead.h"
#include "extract/provisioning.h"
#include "importrunfixture.h"
#include "platform/tempfolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace tabulark::import {
namespace {

const QStringList kNames = {QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("scan.pdf"),
                            QStringLiteral("c.pdf"), QStringLiteral("d.pdf"), QStringLiteral("e.pdf")};

// A converter that proves how many conversions run together. The conversion
// of the i-th file (in list order) marks its start with "started-<file>" and
// waits until i + `together` conversions have started (all of them near the
// end of the list): since none ends before the next `together` - 1 have
// started, every `together` files in a row ran at once. Each also counts the
// conversions running (a "running-" marker from its start to its end) at its
// start and while it waits, and leaves "over-limit" when more than `limit` run.
// A conversion still waiting after about 30 s gives up with status 1 and leaves
// "gave-up-<file>", so a run that never lets enough start fails instead of
// hanging. It writes one line naming its PDF; a PDF whose name holds "scan"
// gets form feeds only, as a scan does.
QByteArray barrierConverter(const QString& markers, int together, int limit) {
    return "for a; do last=\"$a\"; done\n"
           "name=\"${last##*/}\"\n"
           "m='" +
           QFile::encodeName(markers) +
           "'\n"
           "i=0; for f in " +
           kNames.join(QLatin1Char(' ')).toUtf8() +
           "; do [ \"$f\" = \"$name\" ] && break; i=$((i+1)); done\n"
           "need=$((i + " +
           QByteArray::number(together) + ")); [ $need -gt " + QByteArray::number(kNames.size()) +
           " ] && need=" + QByteArray::number(kNames.size()) +
           "\n"
           ": > \"$m/started-$name\"\n"
           ": > \"$m/running-$$\"\n"
           "polls=0\n"
           "while :; do\n"
           "  set -- \"$m\"/running-*; [ $# -gt " +
           QByteArray::number(limit) +
           " ] && : > \"$m/over-limit\"\n"
           "  set -- \"$m\"/started-*; [ $# -ge $need ] && break\n"
           "  polls=$((polls+1))\n"
           "  if [ $polls -ge 3000 ]; then : > \"$m/gave-up-$name\"; rm -f \"$m/running-$$\"; exit 1; fi\n"
           "  sleep 0.01\n"
           "done\n"
           "case \"$last\" in *scan*) printf '\\f\\f\\n' ;; *) printf 'text of %s\\n' \"$name\" ;; esac "
           "> \"${last%.*}.txt\"\n"
           "rm -f \"$m/running-$$\"\n";
}

class ConversionsAheadTest : public ImportRunTest {
protected:
    QStringList files() {
        QStringList list;
        for (const QString& name : kNames) {
            const QString file = path(name);
            writeBytes(file, "%PDF");
            list << file;
        }
        return list;
    }
    // Puts the barrier converter in place with no markers left from before.
    void useBarrier(int together, int limit) {
        QDir(m_markers).removeRecursively();
        QDir().mkpath(m_markers);
        m_converter.useScript(barrierConverter(m_markers, together, limit));
    }
    QStringList markers(const QString& pattern) const {
        return QDir(m_markers).entryList({pattern}, QDir::Files, QDir::Name);
    }
    // What one run leaves: the workbook's rows, the closing message and the text files on disk.
    struct Result {
        Rows rows;
        QStringList messages;
        QStringList leftOnDisk;
        bool operator==(const Result&) const = default;
    };
    // Converts the list with up to `jobs` conversions at once, each held until
    // `jobs` run together.
    Result runWith(int jobs) {
        quitAllInstances();
        m_prompts.clear();
        m_jobs = jobs;
        useBarrier(jobs, jobs);
        m_prompts.answer(platform::Answer::Ok);
        run(files());
        Result result{activeRows(), m_prompts.messages(),
                      QDir(path(QString())).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)};
        for (const QString& name : result.leftOnDisk)
            QFile::remove(path(name));
        return result;
    }
    // Every file converted, none gave up waiting for the others, and never
    // more than the limit ran at once.
    void expectHeldTogether(int jobs) {
        EXPECT_EQ(markers(QStringLiteral("started-*")).size(), kNames.size())
            << "with " << jobs << " at once";
        EXPECT_EQ(markers(QStringLiteral("gave-up-*")), QStringList()) << "with " << jobs << " at once";
        EXPECT_EQ(markers(QStringLiteral("over-limit")), QStringList()) << "with " << jobs << " at once";
    }

    QString m_markers = path(QStringLiteral("markers"));
};

TEST_F(ConversionsAheadTest, TheResultIsTheSameAsOneAtATime) {
    const Result one = runWith(1);
    expectHeldTogether(1);
    const Result three = runWith(3);
    expectHeldTogether(3);
    EXPECT_EQ(three, one);
    EXPECT_EQ(one.leftOnDisk, QStringList{QStringLiteral("scan.txt")});
    EXPECT_EQ(one.rows.size(), 5);
}

TEST_F(ConversionsAheadTest, UpToTheLimitRunAtOnceAllTheWay) {
    for (int jobs : {2, 3}) {
        runWith(jobs);
        expectHeldTogether(jobs);
    }
}

TEST_F(ConversionsAheadTest, NothingConvertsBeforeItsPromptIsAnswered) {
    m_jobs = 4;
    useBarrier(1, m_jobs);
    m_options.passwordChecked = true;
    QList<int> startedAtPrompt;
    auto count = [&] { startedAtPrompt << int(markers(QStringLiteral("started-*")).size()); };
    m_prompts.during(count).type(QString()).during(count).type(QString()).during(count).type(QString());
    m_prompts.answer(platform::Answer::Ok);
    const QStringList list = files().mid(0, 3);
    run(list);
    EXPECT_EQ(startedAtPrompt, (QList<int>{0, 1, 2}));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(m_prompts.asked()[size_t(i)].text.contains(list[i])) << i;
}

TEST_F(ConversionsAheadTest, OtherWorkOfTheRunKeepsItsCores) {
    converterWrites("text\n");
    const QString file = files().front();
    int others = 2;
    extract::ConversionsAhead ahead(2, 4, [&](int row) -> std::optional<extract::Conversion> {
        if (row > 1)
            return std::nullopt;
        return extract::Conversion{.converterPath = extract::converterPath(platform::temporaryFolder()),
                                   .workFolder = platform::temporaryFolder(),
                                   .sourcePath = file,
                                   .password = {}};
    });
    ahead.countAlsoRunning([&] { return others; });
    ahead.reach(1);
    EXPECT_TRUE(ahead.takenOutputs().isEmpty());
    others = 1;
    ahead.reach(1);
    EXPECT_EQ(ahead.takenOutputs().size(), 1);
}

} // namespace
} // namespace tabulark::import
