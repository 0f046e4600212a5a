/*
 * Tests that the main window's option controls write each change to a settings store and that
 * restoreOptions reads stored values back into those controls. Each test works on the fixture's
 * window, prompts and settings, whose writes list records every key and value written in order and
 * whose values map is what a restore reads. A test either drives controls by click, keystroke or
 * setText and compares the recorded writes, or seeds values, runs restoreOptions inside a start-up
 * Procedure, and checks control state, accessors and reports. A stored value that cannot be
 * applied appears as a prompt message naming Form_Load and the failing step, and the test queues
 * one Ok answer for each expected message.
 */
#include "shell/optionsettings.h"
#include "windowfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace tabulark::testing {
namespace {

using Writes = QList<QPair<QString, QString>>;

// Object names of the eight option buttons, in the order selectedOptions and the restore-case loop
// collect them, so every expected selection list is written in this order.
const char* const kOptionNames[] = {"Option1", "Option2", "Option3", "Option4",
                                    "Option5", "Option6", "Option7", "Option8"};

class OptionSettingsTest : public WindowTest {
protected:
    // Runs restoreOptions as start-up does, inside a Procedure at core::location::startUp using
    // the fixture prompts, so any failure it reports goes to those prompts.
    void restore() {
        core::Procedure formLoad(prompts, core::location::startUp);
        window.restoreOptions(formLoad);
    }
    // The names of the selected option buttons, in name order.
    QStringList selectedOptions() {
        QStringList selected;
        for (const char* name : kOptionNames)
            if (control<QRadioButton>(name)->isChecked())
                selected << QLatin1String(name);
        return selected;
    }
    // Sends one KeyPress per character with that character as the event text and key code 0, so
    // the line edit gets separate keystrokes and can write once per character.
    void type(const QString& text) {
        auto* box = control<QLineEdit>("Text1");
        for (QChar character : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QCoreApplication::sendEvent(box, &press);
        }
    }
};

// With nothing stored, restore shows Option1 and Option5 selected and writes nothing back.
TEST_F(OptionSettingsTest, FirstRunShowsTheDefaultsAndAnEmptyBox) {
    restore();
    EXPECT_EQ(selectedOptions(), (QStringList{"Option1", "Option5"}));
    EXPECT_EQ(control<QCheckBox>("Check1")->checkState(), Qt::Unchecked);
    EXPECT_EQ(control<QLineEdit>("Text1")->text(), QString());
    EXPECT_TRUE(settings.writes.isEmpty());
}

// The five format buttons write as one group of five keys, and Option8's key is SplitAsLaidOut
// rather than its own name. For example, clicking Option8 writes Option1, Option2, Option3,
// Option7 and Option4 as False and then SplitAsLaidOut as True.
TEST_F(OptionSettingsTest, ClicksWriteTheirGroupInOrder) {
    restore();
    // Each click writes the whole group, the layout split's key last.
    for (const auto& [name, key] :
         {std::pair{"Option3", "Option3"}, std::pair{"Option8", "SplitAsLaidOut"}}) {
        settings.writes.clear();
        control<QRadioButton>(name)->click();
        Writes expected;
        for (const char* each : {"Option1", "Option2", "Option3", "Option7", "Option4", "SplitAsLaidOut"})
            expected.append({QLatin1String(each), QLatin1String(qstrcmp(each, key) == 0 ? "True" : "False")});
        EXPECT_EQ(settings.writes, expected) << name;
    }
    // Option8 was clicked last, so only the layout split is on.
    EXPECT_TRUE(window.splitAsLaidOut());
    EXPECT_FALSE(window.splitByComma());
    EXPECT_FALSE(window.doNotFormat());

    // Option5 and Option6 form a second group that writes only its own two keys, and choosing
    // Option6 turns oneSheet off.
    settings.writes.clear();
    control<QRadioButton>("Option6")->click();
    EXPECT_EQ(settings.writes, (Writes{{"Option5", "False"}, {"Option6", "True"}}));
    EXPECT_FALSE(window.oneSheet());

    settings.writes.clear();
    // The check box writes "1" and "0", not the True and False that the buttons write.
    control<QCheckBox>("Check1")->click();
    control<QCheckBox>("Check1")->click();
    EXPECT_EQ(settings.writes, (Writes{{"Check1", "1"}, {"Check1", "0"}}));
}

// A stored "2" restores the third, dimmed state. The first click goes to checked ("1") rather than
// unchecked, and later clicks toggle between checked and unchecked only.
TEST_F(OptionSettingsTest, ClickOnTheDimmedCheckBoxChecksIt) {
    settings.values = {{"Check1", "2"}};
    restore();
    auto* check = control<QCheckBox>("Check1");
    check->click();
    check->click();
    check->click();
    EXPECT_EQ(settings.writes, (Writes{{"Check1", "1"}, {"Check1", "0"}, {"Check1", "1"}}));
}

// Each keystroke writes the whole text so far, and clearing the box writes an empty string.
TEST_F(OptionSettingsTest, EveryKeystrokeInTheBoxIsWritten) {
    restore();
    type(QStringLiteral(";|"));
    EXPECT_EQ(settings.writes, (Writes{{"Text1", ";"}, {"Text1", ";|"}}));
    EXPECT_EQ(window.splitCharacters(), QStringLiteral(";|"));

    control<QLineEdit>("Text1")->clear();
    EXPECT_EQ(settings.writes.last(), (QPair<QString, QString>{"Text1", ""}));
}

// A first window on the same store writes its changes inside the block. Restoring those values
// afterward must reproduce the same choices, leave the values map unchanged and write nothing.
TEST_F(OptionSettingsTest, WhatTheProgramWroteRestoresToExactlyItself) {
    {
        shell::MainWindow first(prompts, settings);
        first.findChild<QRadioButton*>(QStringLiteral("Option7"))->click();
        first.findChild<QRadioButton*>(QStringLiteral("Option6"))->click();
        first.findChild<QCheckBox*>(QStringLiteral("Check1"))->click();
        first.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral(" ; "));
    }
    const auto stored = settings.values;
    settings.writes.clear();
    restore();
    EXPECT_EQ(selectedOptions(), (QStringList{"Option6", "Option7"}));
    EXPECT_TRUE(window.splitByTab());
    // Check1 was clicked once in the first window, so restore shows it as checked and
    // promptForPassword reads true.
    EXPECT_TRUE(window.promptForPassword());
    EXPECT_EQ(window.splitCharacters(), QStringLiteral(" ; "));
    EXPECT_EQ(settings.values, stored);
    EXPECT_TRUE(settings.writes.isEmpty());
}

// One restore scenario: its trace name, the stored map, the buttons expected selected in
// kOptionNames order, and Check1's expected state.
struct RestoreCase {
    const char* name;
    QMap<QString, QString> stored;
    QStringList selected;
    Qt::CheckState check1;
};

TEST_F(OptionSettingsTest, StoredValuesRestore) {
    // Every format key is False, with Option4 in lower case, and SplitAsLaidOut is absent. So no
    // format button is selected, and neither is Option8.
    const QMap<QString, QString> allFormatFalse = {{"Option1", "False"},
                                                   {"Option2", "False"},
                                                   {"Option3", "False"},
                                                   {"Option7", "False"},
                                                   {"Option4", "false"}};
    // The other cases show that truth text ignores letter case and that "-1" counts as true. A "0"
    // clears Option6 like "False" does, leaving neither import button selected. An old store with
    // no SplitAsLaidOut key still restores Option2.
    const RestoreCase cases[] = {
        {"all format options false leave none selected", allFormatFalse, {"Option5"}, Qt::Unchecked},
        {"both import options false", {{"Option5", "False"}, {"Option6", "0"}}, {"Option1"}, Qt::Unchecked},
        {"letter case and numbers",
         {{"Option1", "FALSE"}, {"Option4", "-1"}, {"Option6", "tRuE"}},
         {"Option4", "Option6"},
         Qt::Unchecked},
        {"third state of the check box", {{"Check1", "2"}}, {"Option1", "Option5"}, Qt::PartiallyChecked},
        {"checked", {{"Check1", "1"}}, {"Option1", "Option5"}, Qt::Checked},
        {"the layout split",
         {{"Option1", "False"}, {"SplitAsLaidOut", "True"}},
         {"Option5", "Option8"},
         Qt::Unchecked},
        {"written before the layout split existed",
         {{"Option1", "False"}, {"Option2", "True"}, {"Option7", "False"}},
         {"Option2", "Option5"},
         Qt::Unchecked},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own store and window, so no case sees the fixture window or another
        // case's values.
        MemorySettings store;
        store.values = c.stored;
        shell::MainWindow fresh(prompts, store);
        core::Procedure formLoad(prompts, core::location::startUp);
        fresh.restoreOptions(formLoad);
        QStringList selected;
        for (const char* name : kOptionNames)
            if (fresh.findChild<QRadioButton*>(QLatin1String(name))->isChecked())
                selected << QLatin1String(name);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(fresh.findChild<QCheckBox*>(QStringLiteral("Check1"))->checkState(), c.check1);
    }
}

TEST_F(OptionSettingsTest, ValueThatCannotBeAppliedIsReportedAtItsLineAndRestoreGoesOn) {
    // "maybe" for Option6 is a type mismatch and "5" for Check1 is an invalid property value, so
    // two Ok answers are queued. Text1 is restored later and must still take "x".
    settings.values = {{"Option6", "maybe"}, {"Check1", "5"}, {"Text1", "x"}};
    prompts.answer(platform::Answer::Ok).answer(platform::Answer::Ok);
    restore();
    const QStringList reports = prompts.messages();
    ASSERT_EQ(reports.size(), 2);
    EXPECT_TRUE(
        reports[0].startsWith(QStringLiteral("Type mismatch\r\nin Marrowdale2021/08/31.Form1.Form_Load "
                                             "at line 142\r\r")));
    EXPECT_TRUE(
        reports[1].startsWith(QStringLiteral("Invalid property value\r\nin Marrowdale2021/08/31.Form1."
                                             "Form_Load at line 156\r\r")));
    // The controls keep their state; the steps after the failing ones ran.
    EXPECT_EQ(selectedOptions(), (QStringList{"Option1", "Option5"}));
    EXPECT_EQ(control<QCheckBox>("Check1")->checkState(), Qt::Unchecked);
    EXPECT_EQ(window.splitCharacters(), QStringLiteral("x"));
}

TEST_F(OptionSettingsTest, UnusableLayoutSplitValueIsReportedAtItsOwnLine) {
    // An unusable SplitAsLaidOut value gets a report of its own, separate from the other format
    // keys, and the default buttons stay selected.
    settings.values = {{"SplitAsLaidOut", "maybe"}};
    prompts.answer(platform::Answer::Ok);
    restore();
    const QStringList reports = prompts.messages();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith(
        QStringLiteral("Type mismatch\r\nin Marrowdale2021/08/31.Form1.Form_Load at line 153\r\r")));
    EXPECT_EQ(selectedOptions(), (QStringList{"Option1", "Option5"}));
}

// The "More Options" band: each box is written when clicked, restored at
// start-up and reported at a step of its own when its stored value is unusable.
TEST_F(OptionSettingsTest, MoreOptionsAreWrittenRestoredAndReported) {
    // One check box of the band: its object name, its settings key, the Form_Load line its report
    // must name, and the window accessor that reads its state.
    struct BoxCase {
        const char* box;
        const char* key;
        int line;
        bool (shell::MainWindow::*read)() const;
    };
    const BoxCase cases[] = {
        {"Check2", "SourceColumns", 157, &shell::MainWindow::sourceColumns},
        {"Check3", "AskPasswordOnlyWhenNeeded", 158, &shell::MainWindow::askPasswordOnlyWhenNeeded},
        {"Check5", "ReadScannedPages", 159, &shell::MainWindow::readScannedPages},
    };
    // For each box, three clicks in a first window must write True, False and True. Then three
    // restores are run, from "True", from "0", and from the unusable "maybe".
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.box);
        MemorySettings store;
        {
            shell::MainWindow first(prompts, store);
            first.findChild<QCheckBox*>(QLatin1String(c.box))->click();
            EXPECT_TRUE((first.*c.read)());
            first.findChild<QCheckBox*>(QLatin1String(c.box))->click();
            first.findChild<QCheckBox*>(QLatin1String(c.box))->click();
        }
        EXPECT_EQ(store.writes, (Writes{{c.key, "True"}, {c.key, "False"}, {c.key, "True"}}));
        for (const auto& [stored, checked] : {std::pair{"True", true}, {"0", false}, {"maybe", false}}) {
            SCOPED_TRACE(stored);
            store.values = {{QLatin1String(c.key), QLatin1String(stored)}};
            store.writes.clear();
            const bool unusable = qstrcmp(stored, "maybe") == 0;
            // A fresh ScriptedPrompts for each restore keeps the message count to that restore
            // alone, and an Ok is queued only when a report is expected.
            ScriptedPrompts quiet;
            if (unusable)
                quiet.answer(platform::Answer::Ok);
            shell::MainWindow fresh(quiet, store);
            core::Procedure formLoad(quiet, core::location::startUp);
            fresh.restoreOptions(formLoad);
            // An unusable value leaves the box off, so "maybe" reads as false.
            EXPECT_EQ((fresh.*c.read)(), checked);
            EXPECT_TRUE(store.writes.isEmpty());
            const QStringList reports = quiet.messages();
            if (unusable) {
                ASSERT_EQ(reports.size(), 1);
                EXPECT_TRUE(reports[0].startsWith(
                    QStringLiteral("Type mismatch\r\nin Marrowdale2021/08/31.Form1.Form_Load at line %1\r\r")
                        .arg(c.line)));
            } else {
                EXPECT_TRUE(reports.isEmpty());
            }
        }
    }
}

// How values are read: written whenever one of the three controls changes,
// restored (by default as the system's locale reads them) and reported at
// the step of an unusable stored value.
TEST_F(OptionSettingsTest, ValueReadingIsWrittenRestoredAndReported) {
    using platform::DateOrder;
    using platform::RegionalFormats;
    // Before any change, valueFormats equals the system's regional formats. Index 1 of Combo2 is
    // the month-day-year order, Check6 turns on the decimal comma, and Check7, which keeps cells
    // as text, makes valueFormats empty.
    restore();
    EXPECT_EQ(window.valueFormats(), platform::systemRegionalFormats());
    control<QComboBox>("Combo2")->setCurrentIndex(1);
    control<QCheckBox>("Check6")->click();
    EXPECT_EQ(window.valueFormats(), (RegionalFormats{DateOrder::MonthDayYear, true}));
    control<QCheckBox>("Check7")->click();
    EXPECT_EQ(window.valueFormats(), std::nullopt);
    // Each control writes its own key alone.
    EXPECT_EQ(settings.writes,
              (Writes{{"DateOrder", "mdy"}, {"DecimalComma", "True"}, {"KeepCellsAsText", "True"}}));

    // "dym" is not an accepted date order and "maybe" is not a truth value. Either one falls back
    // to the system formats and is reported at its own step.
    const struct {
        QMap<QString, QString> stored;
        std::optional<RegionalFormats> formats;
        int reportedAt; // 0: nothing reported
    } cases[] = {
        {{{"DateOrder", "ymd"}, {"DecimalComma", "True"}}, RegionalFormats{DateOrder::YearMonthDay, true}, 0},
        {{{"KeepCellsAsText", "True"}}, std::nullopt, 0},
        {{{"DateOrder", "dym"}}, platform::systemRegionalFormats(), 163},
        {{{"DecimalComma", "maybe"}}, platform::systemRegionalFormats(), 165},
    };
    for (const auto& c : cases) {
        MemorySettings store;
        store.values = c.stored;
        ScriptedPrompts quiet;
        if (c.reportedAt)
            quiet.answer(platform::Answer::Ok);
        shell::MainWindow fresh(quiet, store);
        core::Procedure formLoad(quiet, core::location::startUp);
        fresh.restoreOptions(formLoad);
        EXPECT_EQ(fresh.valueFormats(), c.formats);
        EXPECT_TRUE(store.writes.isEmpty());
        const QStringList reports = quiet.messages();
        ASSERT_EQ(reports.size(), c.reportedAt ? 1 : 0);
        if (c.reportedAt) {
            EXPECT_TRUE(reports[0].contains(QStringLiteral("Form_Load at line %1").arg(c.reportedAt)));
        }
    }
}

// What is left out of the page: each box writes its own key when clicked and
// is restored without writing back, an unusable value reported at its step;
// only tables counts, and can be ticked, only with the layout split.
TEST_F(OptionSettingsTest, LeavingOutIsWrittenRestoredAndReported) {
    // Check9, for tables only, stays disabled until Option8 selects the layout split. Choosing
    // Option2 afterward disables it again, and tablesOnly then reads false even though True was
    // written.
    restore();
    EXPECT_FALSE(window.leaveOutPageFurniture());
    EXPECT_FALSE(control<QCheckBox>("Check9")->isEnabled());
    control<QCheckBox>("Check8")->click();
    control<QRadioButton>("Option8")->click();
    ASSERT_TRUE(control<QCheckBox>("Check9")->isEnabled());
    control<QCheckBox>("Check9")->click();
    EXPECT_TRUE(window.leaveOutPageFurniture());
    EXPECT_TRUE(window.tablesOnly());
    control<QRadioButton>("Option2")->click();
    EXPECT_FALSE(window.tablesOnly());
    EXPECT_FALSE(control<QCheckBox>("Check9")->isEnabled());
    EXPECT_TRUE(settings.writes.contains({"LeaveOutPageFurniture", "True"}));
    EXPECT_TRUE(settings.writes.contains({"TablesOnly", "True"}));

    // A stored TablesOnly of True without the layout split restores as false, yet the case expects
    // no write, so the stored value stays for later. An unusable value is reported and restores as
    // false.
    const struct {
        QMap<QString, QString> stored;
        bool furniture, tablesOnly;
        int reportedAt; // 0: nothing reported
    } cases[] = {
        {{}, false, false, 0},
        {{{"LeaveOutPageFurniture", "True"}, {"TablesOnly", "True"}, {"SplitAsLaidOut", "True"}},
         true,
         true,
         0},
        {{{"TablesOnly", "True"}}, false, false, 0}, // kept, for when the layout split is chosen
        {{{"LeaveOutPageFurniture", "maybe"}}, false, false, 168},
        {{{"TablesOnly", "maybe"}, {"SplitAsLaidOut", "True"}}, false, false, 169},
    };
    for (const auto& c : cases) {
        MemorySettings store;
        store.values = c.stored;
        ScriptedPrompts quiet;
        if (c.reportedAt)
            quiet.answer(platform::Answer::Ok);
        shell::MainWindow fresh(quiet, store);
        core::Procedure formLoad(quiet, core::location::startUp);
        fresh.restoreOptions(formLoad);
        EXPECT_EQ(fresh.leaveOutPageFurniture(), c.furniture);
        EXPECT_EQ(fresh.tablesOnly(), c.tablesOnly);
        EXPECT_TRUE(store.writes.isEmpty());
        const QStringList reports = quiet.messages();
        ASSERT_EQ(reports.size(), c.reportedAt ? 1 : 0);
        if (c.reportedAt) {
            EXPECT_TRUE(reports[0].contains(QStringLiteral("Form_Load at line %1").arg(c.reportedAt)));
        }
    }
}

// "Import only pages" and its text are written as they change, and restored
// (an unusable truth value reported at its own step) without writing back.
TEST_F(OptionSettingsTest, PageRangeIsWrittenRestoredAndReported) {
    // pageRange is empty until Check4 is ticked. After that it returns Text2's text, and each
    // control writes its own key.
    restore();
    EXPECT_EQ(window.pageRange(), std::nullopt);
    control<QCheckBox>("Check4")->click();
    control<QLineEdit>("Text2")->setText(QStringLiteral("2-last"));
    EXPECT_EQ(settings.writes, (Writes{{"ImportOnlyPages", "True"}, {"PageRange", "2-last"}}));
    EXPECT_EQ(window.pageRange(), QStringLiteral("2-last"));

    // Text2 always shows the stored range, but pageRange returns it only when ImportOnlyPages
    // restores as true. "False" or an unusable value gives an empty result, and only the unusable
    // value is reported.
    const struct {
        const char* onlyPages;
        std::optional<QString> range;
        bool reported;
    } cases[] = {
        {"True", QStringLiteral("1, last"), false},
        {"False", std::nullopt, false},
        {"maybe", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.onlyPages);
        MemorySettings store;
        store.values = {{QStringLiteral("ImportOnlyPages"), QLatin1String(c.onlyPages)},
                        {QStringLiteral("PageRange"), QStringLiteral("1, last")}};
        ScriptedPrompts quiet;
        if (c.reported)
            quiet.answer(platform::Answer::Ok);
        shell::MainWindow fresh(quiet, store);
        core::Procedure formLoad(quiet, core::location::startUp);
        fresh.restoreOptions(formLoad);
        EXPECT_EQ(fresh.pageRange(), c.range);
        EXPECT_EQ(fresh.findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), QStringLiteral("1, last"));
        EXPECT_TRUE(store.writes.isEmpty());
        EXPECT_EQ(quiet.messages().size(), c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_TRUE(quiet.messages()[0].contains(QStringLiteral("Form_Load at line 161")));
        }
    }
}

TEST_F(OptionSettingsTest, OcrLanguagesAreWrittenAsTypedAndRestored) {
    MemorySettings store;
    {
        shell::MainWindow first(prompts, store);
        // Only the last write is checked, since setting the combo text may write more than once.
        first.findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentText(QStringLiteral("eng+deu"));
        EXPECT_EQ(first.ocrLanguages(), QStringLiteral("eng+deu"));
    }
    EXPECT_EQ(store.writes.back(), (QPair{QStringLiteral("OcrLanguages"), QStringLiteral("eng+deu")}));
    store.writes.clear();
    shell::MainWindow fresh(prompts, store);
    // A new window shows "eng" until restoreOptions runs, and restoring writes nothing back.
    EXPECT_EQ(fresh.ocrLanguages(), QStringLiteral("eng"));
    core::Procedure formLoad(prompts, core::location::startUp);
    fresh.restoreOptions(formLoad);
    EXPECT_EQ(fresh.ocrLanguages(), QStringLiteral("eng+deu"));
    EXPECT_TRUE(store.writes.isEmpty());
}

// readTruth accepts True or False in any letter case and any number, with nonzero meaning true; "
// 2.5 " is accepted despite its spaces. It throws platform::Failure for other text, including
// empty text. readCheckState throws for each listed text, including "-1" and "True", which
// readTruth accepts.
TEST(StoredValueFormats, TruthAndCheckValues) {
    for (const auto& [text, value] : {std::pair{"True", true},
                                      {"false", false},
                                      {"1", true},
                                      {"0", false},
                                      {" 2.5 ", true},
                                      {"-1", true}})
        EXPECT_EQ(shell::readTruth(QLatin1String(text)), value) << text;
    for (const char* text : {"maybe", "", "Truee"})
        EXPECT_THROW(shell::readTruth(QLatin1String(text)), platform::Failure) << text;
    for (const char* text : {"3", "-1", "1.5", "", "True", "70000"})
        EXPECT_THROW(shell::readCheckState(QLatin1String(text)), platform::Failure) << text;
}

} // namespace
} // namespace tabulark::testing
