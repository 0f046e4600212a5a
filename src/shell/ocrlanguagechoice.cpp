#include "shell/ocrlanguagechoice.h"

#include "extract/ocr/engine.h"

namespace tabulark::shell {

QComboBox* newOcrLanguageChoice(QWidget* parent) {
    auto* choice = new QComboBox(parent);
    choice->setEditable(true);
    // Typing a list must not add it to the installed languages shown.
    choice->setInsertPolicy(QComboBox::NoInsert);
    choice->addItems(extract::ocr::installedLanguages());
    choice->setCurrentText(QStringLiteral("eng"));
    return choice;
}

} // namespace tabulark::shell
