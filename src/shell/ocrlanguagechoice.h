#pragma once

#include <QComboBox>

namespace tabulark::shell {

// The choice of languages beside the OCR box: every installed Tesseract
// language to pick, or several typed joined by "+" ("eng+deu"); "eng" at first.
QComboBox* newOcrLanguageChoice(QWidget* parent);

} // namespace tabulark::shell
