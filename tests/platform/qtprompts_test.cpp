#include "platform/widgets/qtprompts.h"

#include "support/qtprinters.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>

namespace tabulark::platform {
namespace {

// Runs the action on the modal dialog as soon as the prompt shows it.
template <typename Dialog> void whenShown(std::function<void(Dialog&)> action) {
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(*dialog);
    });
}

// The names the open-files dialog lists in its folder under the current filter.
std::set<QString> listedNames(QFileDialog& dialog, const QString& folder) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    EXPECT_NE(model, nullptr);
    if (!model)
        return {};
    const QModelIndex parent = model->index(folder);
    std::set<QString> names;
    for (int row = 0; row < model->rowCount(parent); ++row)
        names.insert(model->fileName(model->index(row, 0, parent)));
    return names;
}

TEST(QtPromptsTest, AllFilesFilterListsEveryFileAndKeepsItsText) {
    QTemporaryDir folder;
    for (const char* name : {"README", "a.pdf", "notes.txt"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    OpenFilesRequest request;
    request.title = QStringLiteral("Add File(s) - Use Ctrl & Shift to select multiple files");
    request.filters = {QStringLiteral("PDF Files (*.pdf)"), QStringLiteral("All Files (*.*)")};

    struct Case {
        int filter;
        std::set<QString> listed;
    };
    const Case cases[] = {
        {0, {QStringLiteral("a.pdf")}},
        {1, {QStringLiteral("README"), QStringLiteral("a.pdf"), QStringLiteral("notes.txt")}},
    };
    QtPrompts prompts;
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), request.title);
        QEventLoop loaded;
        QObject::connect(dialog.findChild<QFileSystemModel*>(), &QFileSystemModel::directoryLoaded, &loaded,
                         [&](const QString& loadedFolder) {
                             if (loadedFolder == folder.path())
                                 loaded.quit();
                         });
        dialog.setDirectory(folder.path());
        loaded.exec();
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        for (const Case& c : cases) {
            types->setCurrentIndex(c.filter);
            emit types->activated(c.filter);
            QCoreApplication::processEvents(); // the listing is filtered again on a zero timer
            EXPECT_EQ(types->currentText(), request.filters[c.filter]);
            EXPECT_EQ(listedNames(dialog, folder.path()), c.listed)
                << request.filters[c.filter].toStdString();
        }
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("README"));
        static_cast<QDialog&>(dialog).accept(); // Open, as the button does
    });
    EXPECT_EQ(prompts.openFiles(request), folder.filePath(QStringLiteral("README")));
}

} // namespace
} // namespace tabulark::platform
