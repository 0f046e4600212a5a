/*
 * Checks that addPdfFiles shows one open-files dialog and appends whatever it returns. A single
 * path is appended unchanged. A multi-file answer is a folder followed by names, all separated by
 * NUL characters; each name is appended joined to that folder, in the dialog's order. A dialog
 * that throws BufferTooSmall appends nothing and is followed by a plain Ok message that points to
 * the "Add All" folder scan.
 */
#include "filelist/addfiles.h"

#include "fakes.h"
#include "support/scriptedprompts.h"

#include <gtest/gtest.h>

namespace tabulark::filelist {
namespace {

using tabulark::testing::Prompt;
using tabulark::testing::RowsList;
using tabulark::testing::ScriptedPrompts;

TEST(AddFiles, AppendsWhatTheDialogReturns) {
    // NUL separates the folder from each name: "/in", "b.pdf", "a.pdf" gives "/in/b.pdf" then
    // "/in/a.pdf", unsorted; the root "/" joins to a name with a single separator.
    const QChar nul(u'\0');
    const struct {
        const char* what;
        QString result;
        QStringList rows;
    } cases[] = {
        {"cancel", QString(), {}},
        {"one file, as returned", QStringLiteral("/a.pdf"), {"/a.pdf"}},
        {"one odd file", QStringLiteral("/in//odd name.docx"), {"/in//odd name.docx"}},
        {"several from the root", QStringLiteral("/") + nul + "a.pdf" + nul + "b.pdf", {"/a.pdf", "/b.pdf"}},
        {"several from a folder",
         QStringLiteral("/in") + nul + "b.pdf" + nul + "a.pdf",
         {"/in/b.pdf", "/in/a.pdf"}},
    };
    for (const auto& c : cases) {
        RowsList list;
        list.appendRow(QStringLiteral("/a.pdf")); // already listed files are appended again
        ScriptedPrompts prompts;
        prompts.type(c.result);
        addPdfFiles(list, prompts);
        // mid(1) drops the row listed beforehand, so only this click's rows are compared; a
        // cancelled dialog (null result) must add none.
        EXPECT_EQ(list.rows.mid(1), c.rows) << c.what;

        // Every case, cancel included, shows exactly one dialog, whose text and filter list are
        // compared verbatim.
        ASSERT_EQ(prompts.asked().size(), 1u) << c.what;
        const Prompt& dialog = prompts.asked().front();
        EXPECT_EQ(dialog.kind, Prompt::Kind::OpenFiles);
        EXPECT_EQ(dialog.text, QStringLiteral("Add File(s) - Use Ctrl & Shift to select multiple files"));
        EXPECT_EQ(dialog.filters, QStringList({"PDF Files (*.pdf)", "All Files (*.*)"}));
    }
}

TEST(AddFiles, TooManyFilesAreRefusedWithAPointerToTheFolderScan) {
    RowsList list;
    ScriptedPrompts prompts;
    // The first prompt, the file dialog, throws; the second, the message box, is answered Ok.
    prompts.fail([] { throw platform::BufferTooSmall(); }).answer(platform::Answer::Ok);
    addPdfFiles(list, prompts);

    EXPECT_TRUE(list.rows.isEmpty());
    ASSERT_EQ(prompts.asked().size(), 2u);
    const Prompt& message = prompts.asked().back();
    EXPECT_EQ(message.caption, QStringLiteral("Tabulark"));
    EXPECT_EQ(message.text, QStringLiteral("You've selected too many files to add.\r\r"
                                           "Please try adding via the \"Add All\" button."));
    EXPECT_EQ(message.buttons, platform::Buttons::Ok);
    EXPECT_EQ(message.icon, platform::Icon::None);
}

} // namespace
} // namespace tabulark::filelist
