#include "shell/ocrlanguagechoice.h"

#include "ocr/engine.h"

#include <QSignalBlocker>

namespace tabulark::shell {

OcrLanguageChoice::OcrLanguageChoice(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // Typing a list must not add it to the installed languages shown.
    setInsertPolicy(QComboBox::NoInsert);
    setCurrentText(QStringLiteral("eng"));
}

void OcrLanguageChoice::showPopup() {
    if (!m_listed) {
        m_listed = true;
        // Listing is no choice of the user's: the text stays and nothing is saved.
        const QSignalBlocker quiet(this);
        const QString chosen = currentText();
        addItems(ocr::installedLanguages());
        setCurrentText(chosen);
    }
    QComboBox::showPopup();
}

} // namespace tabulark::shell
