#include "platform/widgets/qtprompts.h"

#include "platform/failure.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace tabulark::platform {

QString QtPrompts::forDisplay(const QString& text) {
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

Answer QtPrompts::message(const QString& caption, const QString& text, Buttons buttons, Icon icon) {
    QMessageBox box(m_owner);
    box.setWindowTitle(caption);
    box.setText(forDisplay(text));
    switch (icon) {
    case Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
}

std::optional<QString> QtPrompts::input(const QString& caption, const QString& prompt,
                                        const QString& defaultAnswer, Echo echo) {
    QInputDialog dialog(m_owner);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(forDisplay(prompt));
    dialog.setTextValue(defaultAnswer);
    dialog.setTextEchoMode(echo == Echo::Password ? QLineEdit::Password : QLineEdit::Normal);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString QtPrompts::browseForFolder(const QString& title, const QString& initialFolder) {
    return QFileDialog::getExistingDirectory(m_owner, title, initialFolder, QFileDialog::ShowDirsOnly);
}

namespace {

// "*.*" matches every name in the listings these filters come from, names
// without a dot included; Qt's dialog takes it literally, so it gets "*".
QString matchingEveryName(QString filter) {
    static const QRegularExpression dotStar(QStringLiteral("(?<=[( ])\\*\\.\\*(?=[ )])"));
    return filter.replace(dotStar, QStringLiteral("*"));
}

} // namespace

QString QtPrompts::openFiles(const OpenFilesRequest& request) {
    QFileDialog dialog(m_owner, request.title);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    QStringList filters = request.filters;
    std::ranges::transform(filters, filters.begin(), matchingEveryName);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters.front());
    // Qt's own dialog still shows each filter as the program words it.
    if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        for (int i = 0; i < types->count() && i < request.filters.size(); ++i)
            types->setItemText(i, request.filters[i]);
    const QStringList chosen = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    if (chosen.isEmpty())
        return {};
    QString result;
    if (chosen.size() == 1) {
        result = chosen.front();
    } else {
        // Several files: the folder, then each name after a NUL, as the dialog result form has it.
        result = QFileInfo(chosen.front()).absolutePath();
        for (const QString& path : chosen)
            result += QChar(u'\0') + QFileInfo(path).fileName();
    }
    if (result.size() > request.bufferSize)
        throw BufferTooSmall();
    return result;
}

void QtPrompts::openFolder(const QString& folder) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

} // namespace tabulark::platform
