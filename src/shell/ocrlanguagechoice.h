#pragma once

#include <QComboBox>

namespace tabulark::shell {

// The choice of languages beside the OCR box: every installed Tesseract
// language to pick, or several typed joined by "+" ("eng+deu"); "eng" at
// first. The installed languages are looked up when the list first opens,
// as loading the engine to ask would slow every start-up.
class OcrLanguageChoice final : public QComboBox {
public:
    explicit OcrLanguageChoice(QWidget* parent);

    void showPopup() override;

private:
    bool m_listed = false;
};

} // namespace tabulark::shell
