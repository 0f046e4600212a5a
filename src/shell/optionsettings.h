#pragma once

#include "core/errorreport.h"
#include "platform/settingsstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>

namespace tabulark::shell {

// The controls whose state the settings store keeps.
struct OptionControls {
    QRadioButton* doNotFormat;
    QRadioButton* splitBySpace;
    QRadioButton* splitByComma;
    QRadioButton* splitByCharacters; // at the characters of splitCharacters
    QRadioButton* oneSheet;
    QRadioButton* sheetPerFile;
    QRadioButton* splitByTab;
    QCheckBox* promptForPassword;
    QLineEdit* splitCharacters;
    QCheckBox* sourceColumns; // file name and page number columns
    QCheckBox* askPasswordOnlyWhenNeeded;
    QCheckBox* importOnlyPages; // only the pages of pageRange
    QLineEdit* pageRange;
    QCheckBox* readScannedPages = nullptr; // OCR
    QComboBox* ocrLanguages = nullptr;
    QRadioButton* splitAsLaidOut;
    // How values are read: by default as the system's locale reads them.
    QComboBox* dateOrder = nullptr; // in the order of platform::DateOrder
    QCheckBox* decimalComma = nullptr;
    QCheckBox* keepCellsAsText = nullptr;
    QCheckBox* leaveOutPageFurniture = nullptr;
    QCheckBox* tablesOnly = nullptr; // with splitAsLaidOut
};

// A stored option value as a truth value: "True" or "False" in any letter
// case, or a number (true when not zero). Anything else fails.
bool readTruth(const QString& text);
// A stored check box value: a whole number from 0 to 2.
Qt::CheckState readCheckState(const QString& text);

// Writes the option controls to the store the moment the user changes one,
// and sets them from the store at start-up.
class OptionSettings {
public:
    // Connects the save handlers to the controls.
    OptionSettings(platform::SettingsStore& store, const OptionControls& controls);

    // Sets the controls from the store as statements 140 to 169 of the
    // start-up procedure. A value that cannot be applied is reported at its
    // line and leaves its control as it was. Nothing is written back.
    void restore(core::Procedure& formLoad);

    void saveFormatOptions();
    void saveImportOptions();
    void savePasswordPrompt();
    void saveSplitCharacters();
    void saveSourceColumns();
    void saveAskPasswordOnlyWhenNeeded();
    void saveImportOnlyPages();
    void savePageRange();
    void saveReadScannedPages();
    void saveDateOrder();
    void saveDecimalComma();
    void saveKeepCellsAsText();
    void saveLeaveOutPageFurniture();
    void saveTablesOnly();
    void saveOcrLanguages();

private:
    platform::SettingsStore& m_store;
    OptionControls m_controls;
};

} // namespace tabulark::shell
