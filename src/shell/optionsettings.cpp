/*
 * Keeps the option controls of the main window and the settings store in step. The constructor
 * ties each control's user-change signal to a save method, which writes that one value under its
 * key as "True"/"False" text, a check-box number or plain text. restore reads every key back at
 * start-up, one numbered step of the given procedure per control. It turns stored text into
 * control state through readTruth and readCheckState, which throw platform::Failure on text they
 * cannot read. Restoring must not feed back into the save methods.
 */
#include "shell/optionsettings.h"

#include "platform/failure.h"
#include "platform/regionalformats.h"

#include <QSignalBlocker>
#include <algorithm>
#include <iterator>
#include <utility>

namespace tabulark::shell {

namespace {

using KeyedOption = std::pair<QString, QRadioButton*>;

// Keys shared by the save methods and restore, so reading and writing cannot drift apart. Keys
// such as Option1 or Check1 are literals repeated in both places and must be kept matching by
// hand.
const QString kSourceColumnsKey = QStringLiteral("SourceColumns");
const QString kAskPasswordOnlyWhenNeededKey = QStringLiteral("AskPasswordOnlyWhenNeeded");
const QString kImportOnlyPagesKey = QStringLiteral("ImportOnlyPages");
const QString kPageRangeKey = QStringLiteral("PageRange");
const QString kReadScannedPagesKey = QStringLiteral("ReadScannedPages");
const QString kOcrLanguagesKey = QStringLiteral("OcrLanguages");
const QString kSplitAsLaidOutKey = QStringLiteral("SplitAsLaidOut");
const QString kDateOrderKey = QStringLiteral("DateOrder");
const QString kDecimalCommaKey = QStringLiteral("DecimalComma");
const QString kKeepCellsAsTextKey = QStringLiteral("KeepCellsAsText");
const QString kLeaveOutPageFurnitureKey = QStringLiteral("LeaveOutPageFurniture");
const QString kTablesOnlyKey = QStringLiteral("TablesOnly");

// Writes the two spellings that readTruth matches first, so a saved value reads back without the
// numeric fallback.
QString truthText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// An exclusive option button refuses to be cleared while it is the one
// selected; clearing it on purpose must leave its group with no selection.
void setSelected(QRadioButton& option, bool selected) {
    if (selected) {
        option.setChecked(true);
        return;
    }
    // Switching exclusivity off only for this call, then putting back what it was, keeps later
    // user clicks exclusive within the group.
    const bool exclusive = option.autoExclusive();
    option.setAutoExclusive(false);
    option.setChecked(false);
    option.setAutoExclusive(exclusive);
}

// The stored check box values 0, 1 and 2; Qt numbers its states otherwise.
constexpr Qt::CheckState kCheckValues[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};

} // namespace

// Tries the two words first, ignoring case but not surrounding spaces, then falls back to a number
// from the trimmed text. So "TRUE" gives true, " -1 " gives true and "0.0" gives false, while "
// True" matches no word and is no number, so it throws.
bool readTruth(const QString& text) {
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool numeric = false;
    const double number = text.trimmed().toDouble(&numeric);
    if (!numeric)
        throw platform::Failure(QStringLiteral("Type mismatch"));
    return number != 0;
}

// Only a whole number parses, and it indexes kCheckValues: "1" gives Qt::Checked and "2"
// Qt::PartiallyChecked, the reverse of Qt's own numbering. "1.5" throws Type mismatch, and "3" or
// "-1" parse but throw Invalid property value.
Qt::CheckState readCheckState(const QString& text) {
    bool whole = false;
    const short value = text.trimmed().toShort(&whole);
    if (!whole)
        throw platform::Failure(QStringLiteral("Type mismatch"));
    if (value < 0 || value >= static_cast<short>(std::size(kCheckValues)))
        throw platform::Failure(QStringLiteral("Invalid property value"));
    return kCheckValues[value];
}

// Buttons use clicked, which fires for user clicks but not for setChecked, so restore writes
// nothing back through them. The textChanged, currentTextChanged and currentIndexChanged signals
// also fire on changes made from code, which is why restore blocks them instead. Each connection
// has the control itself as context, so it is dropped with that control.
OptionSettings::OptionSettings(platform::SettingsStore& store, const OptionControls& controls)
    : m_store(store), m_controls(controls) {
    const OptionControls& c = m_controls;
    // Clicks only: setting a control from code (the restore) saves nothing.
    for (QRadioButton* option :
         {c.doNotFormat, c.splitBySpace, c.splitByComma, c.splitByTab, c.splitByCharacters, c.splitAsLaidOut})
        QObject::connect(option, &QAbstractButton::clicked, option, [this] { saveFormatOptions(); });
    for (QRadioButton* option : {c.oneSheet, c.sheetPerFile})
        QObject::connect(option, &QAbstractButton::clicked, option, [this] { saveImportOptions(); });
    QObject::connect(c.promptForPassword, &QAbstractButton::clicked, c.promptForPassword,
                     [this] { savePasswordPrompt(); });
    QObject::connect(c.splitCharacters, &QLineEdit::textChanged, c.splitCharacters,
                     [this] { saveSplitCharacters(); });
    QObject::connect(c.sourceColumns, &QAbstractButton::clicked, c.sourceColumns,
                     [this] { saveSourceColumns(); });
    QObject::connect(c.askPasswordOnlyWhenNeeded, &QAbstractButton::clicked, c.askPasswordOnlyWhenNeeded,
                     [this] { saveAskPasswordOnlyWhenNeeded(); });
    QObject::connect(c.importOnlyPages, &QAbstractButton::clicked, c.importOnlyPages,
                     [this] { saveImportOnlyPages(); });
    QObject::connect(c.pageRange, &QLineEdit::textChanged, c.pageRange, [this] { savePageRange(); });
    QObject::connect(c.readScannedPages, &QAbstractButton::clicked, c.readScannedPages,
                     [this] { saveReadScannedPages(); });
    // This fires at every edit of typed text, so each keystroke is written at once.
    QObject::connect(c.ocrLanguages, &QComboBox::currentTextChanged, c.ocrLanguages,
                     [this] { saveOcrLanguages(); });
    // Each is written alone, so that the others go on following the locale.
    QObject::connect(c.dateOrder, &QComboBox::currentIndexChanged, c.dateOrder, [this] { saveDateOrder(); });
    QObject::connect(c.decimalComma, &QAbstractButton::clicked, c.decimalComma,
                     [this] { saveDecimalComma(); });
    QObject::connect(c.keepCellsAsText, &QAbstractButton::clicked, c.keepCellsAsText,
                     [this] { saveKeepCellsAsText(); });
    QObject::connect(c.leaveOutPageFurniture, &QAbstractButton::clicked, c.leaveOutPageFurniture,
                     [this] { saveLeaveOutPageFurniture(); });
    QObject::connect(c.tablesOnly, &QAbstractButton::clicked, c.tablesOnly, [this] { saveTablesOnly(); });
}

// Writes all six buttons on any click, so the store never keeps an earlier button as True beside
// the new one: clicking splitByTab writes Option7 True and the other five False. The key numbers
// do not follow the control order, and these pairs must match restore's.
void OptionSettings::saveFormatOptions() {
    const OptionControls& c = m_controls;
    for (const auto& [key, option] : {KeyedOption{QStringLiteral("Option1"), c.doNotFormat},
                                      KeyedOption{QStringLiteral("Option2"), c.splitBySpace},
                                      KeyedOption{QStringLiteral("Option3"), c.splitByComma},
                                      KeyedOption{QStringLiteral("Option7"), c.splitByTab},
                                      KeyedOption{QStringLiteral("Option4"), c.splitByCharacters},
                                      KeyedOption{kSplitAsLaidOutKey, c.splitAsLaidOut}})
        m_store.write(key, truthText(option->isChecked()));
}

void OptionSettings::saveImportOptions() {
    m_store.write(QStringLiteral("Option5"), truthText(m_controls.oneSheet->isChecked()));
    m_store.write(QStringLiteral("Option6"), truthText(m_controls.sheetPerFile->isChecked()));
}

// Stores the state's position in kCheckValues rather than Qt's number, so Checked is stored as 1
// and PartiallyChecked as 2, and readCheckState maps each back to the same state. Every
// Qt::CheckState is in the table, so the value is 0 to 2.
void OptionSettings::savePasswordPrompt() {
    const auto value = std::ranges::find(kCheckValues, m_controls.promptForPassword->checkState()) -
                       std::begin(kCheckValues);
    m_store.write(QStringLiteral("Check1"), QString::number(value));
}

void OptionSettings::saveSplitCharacters() {
    m_store.write(QStringLiteral("Text1"), m_controls.splitCharacters->text());
}

void OptionSettings::saveSourceColumns() {
    m_store.write(kSourceColumnsKey, truthText(m_controls.sourceColumns->isChecked()));
}

void OptionSettings::saveAskPasswordOnlyWhenNeeded() {
    m_store.write(kAskPasswordOnlyWhenNeededKey,
                  truthText(m_controls.askPasswordOnlyWhenNeeded->isChecked()));
}

void OptionSettings::saveImportOnlyPages() {
    m_store.write(kImportOnlyPagesKey, truthText(m_controls.importOnlyPages->isChecked()));
}

void OptionSettings::savePageRange() {
    m_store.write(kPageRangeKey, m_controls.pageRange->text());
}

void OptionSettings::saveReadScannedPages() {
    m_store.write(kReadScannedPagesKey, truthText(m_controls.readScannedPages->isChecked()));
}

// The combo's index is taken as a platform::DateOrder, so its items must stay in that enum's
// order; the store holds the name, not the index.
void OptionSettings::saveDateOrder() {
    m_store.write(kDateOrderKey, platform::dateOrderName(
                                     static_cast<platform::DateOrder>(m_controls.dateOrder->currentIndex())));
}

void OptionSettings::saveDecimalComma() {
    m_store.write(kDecimalCommaKey, truthText(m_controls.decimalComma->isChecked()));
}

void OptionSettings::saveKeepCellsAsText() {
    m_store.write(kKeepCellsAsTextKey, truthText(m_controls.keepCellsAsText->isChecked()));
}

void OptionSettings::saveLeaveOutPageFurniture() {
    m_store.write(kLeaveOutPageFurnitureKey, truthText(m_controls.leaveOutPageFurniture->isChecked()));
}

void OptionSettings::saveTablesOnly() {
    m_store.write(kTablesOnlyKey, truthText(m_controls.tablesOnly->isChecked()));
}

void OptionSettings::saveOcrLanguages() {
    m_store.write(kOcrLanguagesKey, m_controls.ocrLanguages->currentText());
}

// Each OptionStep pairs a procedure statement number with a key, its button and the text used when
// the key is absent. The absent texts are numbers, which readTruth accepts, so with an empty store
// oneSheet and doNotFormat end up selected and the others cleared.
void OptionSettings::restore(core::Procedure& formLoad) {
    const OptionControls& c = m_controls;
    struct OptionStep {
        int line;
        QString key;
        QRadioButton* option;
        QString absent;
    };
    const QString selected = QStringLiteral("1");
    const QString cleared = QStringLiteral("0");
    for (const OptionStep& s : {OptionStep{140, QStringLiteral("Option5"), c.oneSheet, selected},
                                OptionStep{142, QStringLiteral("Option6"), c.sheetPerFile, cleared},
                                OptionStep{144, QStringLiteral("Option1"), c.doNotFormat, selected},
                                OptionStep{146, QStringLiteral("Option2"), c.splitBySpace, cleared},
                                OptionStep{148, QStringLiteral("Option3"), c.splitByComma, cleared},
                                OptionStep{150, QStringLiteral("Option7"), c.splitByTab, cleared},
                                OptionStep{152, QStringLiteral("Option4"), c.splitByCharacters, cleared},
                                OptionStep{153, kSplitAsLaidOutKey, c.splitAsLaidOut, cleared}})
        formLoad.step(s.line, [&] { setSelected(*s.option, readTruth(m_store.read(s.key, s.absent))); });
    // Without the blocker, textChanged would call saveSplitCharacters and write the value straight
    // back. The button steps need none because setChecked does not emit clicked.
    formLoad.step(154, [&] {
        const QSignalBlocker quiet(c.splitCharacters);
        c.splitCharacters->setText(m_store.read(QStringLiteral("Text1"), QString()));
    });
    // An absent Check1 reads as "0", that is Qt::Unchecked.
    formLoad.step(156, [&] {
        c.promptForPassword->setCheckState(readCheckState(m_store.read(QStringLiteral("Check1"), cleared)));
    });
    formLoad.step(157, [&] {
        c.sourceColumns->setChecked(readTruth(m_store.read(kSourceColumnsKey, QStringLiteral("False"))));
    });
    formLoad.step(158, [&] {
        c.askPasswordOnlyWhenNeeded->setChecked(
            readTruth(m_store.read(kAskPasswordOnlyWhenNeededKey, QStringLiteral("False"))));
    });
    formLoad.step(159, [&] {
        c.readScannedPages->setChecked(
            readTruth(m_store.read(kReadScannedPagesKey, QStringLiteral("False"))));
    });
    // Blocked so restoring does not write OcrLanguages; when the key is absent it falls back to
    // "eng", the text the combo starts with.
    formLoad.step(160, [&] {
        const QSignalBlocker quiet(c.ocrLanguages);
        c.ocrLanguages->setCurrentText(m_store.read(kOcrLanguagesKey, QStringLiteral("eng")));
    });
    formLoad.step(161, [&] {
        c.importOnlyPages->setChecked(readTruth(m_store.read(kImportOnlyPagesKey, QStringLiteral("False"))));
    });
    formLoad.step(162, [&] {
        const QSignalBlocker quiet(c.pageRange);
        c.pageRange->setText(m_store.read(kPageRangeKey, QString()));
    });
    // Until the user chooses, values read as the system's locale reads them.
    const platform::RegionalFormats system = platform::systemRegionalFormats();
    // An absent key defaults to the system's order name, so it follows the locale, and a name
    // dateOrderNamed does not know throws before the combo changes. Without the blocker,
    // saveDateOrder would store the locale's order and pin it.
    formLoad.step(163, [&] {
        const QString stored = m_store.read(kDateOrderKey, platform::dateOrderName(system.dateOrder));
        const std::optional<platform::DateOrder> order = platform::dateOrderNamed(stored);
        if (!order)
            throw platform::Failure(QStringLiteral("Invalid property value"));
        const QSignalBlocker quiet(c.dateOrder);
        c.dateOrder->setCurrentIndex(static_cast<int>(*order));
    });
    formLoad.step(165, [&] {
        c.decimalComma->setChecked(readTruth(m_store.read(kDecimalCommaKey, truthText(system.decimalComma))));
    });
    formLoad.step(167, [&] {
        c.keepCellsAsText->setChecked(readTruth(m_store.read(kKeepCellsAsTextKey, QStringLiteral("False"))));
    });
    formLoad.step(168, [&] {
        c.leaveOutPageFurniture->setChecked(
            readTruth(m_store.read(kLeaveOutPageFurnitureKey, QStringLiteral("False"))));
    });
    formLoad.step(169, [&] {
        c.tablesOnly->setChecked(readTruth(m_store.read(kTablesOnlyKey, QStringLiteral("False"))));
    });
}

} // namespace tabulark::shell
