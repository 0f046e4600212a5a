#include "spreadsheet/application.h"

#include <QObject>
#include <memory>

// Linked into a suite without widgets whose code shows workbooks: each shown
// workbook gets a plain object in place of its window. Like the workbook
// window, it keeps its instance running until the instance closes it, so what
// the engine does on showing is the same; only nothing is drawn.
namespace tabulark::testing {
namespace {

class StandInWindow final : public QObject {
public:
    StandInWindow(spreadsheet::ApplicationPtr app, std::shared_ptr<spreadsheet::WorkbookData> book)
        : m_app(std::move(app)), m_book(std::move(book)) {}

private:
    spreadsheet::ApplicationPtr m_app;
    std::shared_ptr<spreadsheet::WorkbookData> m_book;
};

[[maybe_unused]] const bool registered = [] {
    spreadsheet::Application::setWindowFactory(
        [](spreadsheet::ApplicationPtr app, std::shared_ptr<spreadsheet::WorkbookData> book) -> QObject* {
            return new StandInWindow(std::move(app), std::move(book));
        });
    return true;
}();

} // namespace
} // namespace tabulark::testing
