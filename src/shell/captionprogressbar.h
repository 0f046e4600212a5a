#pragma once

#include "core/progressbar.h"

#include <QProgressBar>

namespace tabulark::shell {

// A progress bar whose text is a free caption rather than a percentage.
class CaptionProgressBar final : public QProgressBar, public core::ProgressBar {
    Q_OBJECT
public:
    explicit CaptionProgressBar(QWidget* parent);

    void setPosition(double position) override;
    double position() const override { return m_position; }
    void setCaption(const QString& caption) override;
    QString caption() const override { return m_caption; }

    // What the bar draws on itself: the caption on one line. A caption too
    // long for the bar loses the middle of the path it names, so the file's
    // name and what is done to it stay in view.
    QString text() const override;

private:
    double m_position = 0;
    QString m_caption = core::kIdleCaption;
};

} // namespace tabulark::shell
