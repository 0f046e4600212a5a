#pragma once

#include <QPushButton>

namespace tabulark::shell {

// A tall push button with its picture above a caption that wraps, for
// buttons narrower than their caption.
class PictureButton final : public QPushButton {
    Q_OBJECT
public:
    PictureButton(const QIcon& picture, const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tabulark::shell
