#include "extract/provisioning.h"
#include "shell/program.h"
#include "support/fakes.h"
#include "support/fixtures.h"
#include "support/memorysettings.h"
#include "support/scriptedprompts.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace tabulark::shell {
namespace {

using namespace testing;

class FileListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every preview reads two lines, whatever the file.
        m_converter.useScript("for a; do last=\"$a\"; done\nprintf 'one\\ntwo\\n' > \"${last%.*}.txt\"\n");
    }
    QString pdf(const QString& name) const {
        const QString path = m_dir.filePath(name);
        writeBytes(path, "%PDF");
        return path;
    }
    template <typename T = QWidget> static T* control(Program& program, const char* name) {
        auto* found = program.window().findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    ConverterInTemp m_converter;
    QTemporaryDir m_dir;
    ScriptedPrompts m_prompts;
    MemorySettings m_settings;
};

TEST_F(FileListViewTest, LongPathShowsItsEndAndTheWholePathAsTip) {
    Program program(m_prompts, m_settings, m_dir.path());
    const QString path =
        QStringLiteral("/") + QStringLiteral("folder/").repeated(40) + QStringLiteral("last.pdf");
    program.window().fileList().appendRow(path);
    auto* list = control<QTreeWidget>(program, "ListView1");
    EXPECT_EQ(list->textElideMode(), Qt::ElideMiddle);
    EXPECT_EQ(list->topLevelItem(0)->toolTip(0), path);
}

// What leaves the list, and whether the preview of row 2 is cleared with it.
TEST_F(FileListViewTest, PreviewIsClearedWhenItsFileLeavesTheList) {
    auto keyDelete = [](QTreeWidget* list) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(list, &key);
    };
    struct Case {
        const char* what;
        std::function<void(Program&, QTreeWidget*)> act;
        bool cleared;
    };
    const Case cases[] = {
        {"Delete on the shown row", [&](Program&, QTreeWidget* list) { keyDelete(list); }, true},
        {"double-click on the shown row",
         [](Program&, QTreeWidget* list) {
             QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(list->viewport(), &click);
         },
         true},
        {"Clear List", [](Program& p, QTreeWidget*) { control<QAbstractButton>(p, "PushButton7")->click(); },
         true},
        {"Delete on another row",
         [&](Program&, QTreeWidget* list) {
             list->setCurrentItem(list->topLevelItem(0));
             keyDelete(list);
         },
         false},
        {"Move Down", [](Program& p, QTreeWidget*) { control<QAbstractButton>(p, "PushButton5")->click(); },
         false},
        {"Delete on the shown row, listed twice",
         [&](Program& p, QTreeWidget* list) {
             p.window().fileList().appendRow(list->topLevelItem(1)->text(0));
             keyDelete(list);
         },
         false},
    };
    for (const Case& c : cases) {
        Program program(m_prompts, m_settings, m_dir.path());
        // The program converts with the copy in its own work folder, as start-up places it.
        ASSERT_TRUE(QFile::link(m_converter.folder() + QStringLiteral("/pdftotext"),
                                extract::converterPath(program.workFolder())));
        for (const char* name : {"a.pdf", "b.pdf", "c.pdf"})
            program.window().fileList().appendRow(pdf(QLatin1String(name)));
        auto* list = control<QTreeWidget>(program, "ListView1");
        auto* preview = control<QTreeWidget>(program, "ListView2");
        list->setCurrentItem(list->topLevelItem(1));
        emit program.window().fileListClicked();
        ASSERT_EQ(preview->topLevelItemCount(), 2) << c.what;
        c.act(program, list);
        EXPECT_EQ(preview->topLevelItemCount(), c.cleared ? 0 : 2) << c.what;
    }
    EXPECT_TRUE(m_prompts.asked().empty());
}

} // namespace
} // namespace tabulark::shell
