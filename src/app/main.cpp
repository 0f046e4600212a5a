#include "platform/settingsstore.h"
#include "platform/terminationsignal.h"
#include "platform/widgets/qtprompts.h"
#include "shell/program.h"
#include "spreadsheet/window/workbookwindow.h"

#include <QApplication>

using namespace tabulark;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::QtPrompts prompts;
    platform::QtSettingsStore settings;
    shell::Program program(prompts, settings, QCoreApplication::applicationDirPath());
    // Result workbooks keep their temporary files, copies opened in another
    // program included, in the program's work folder until the program ends.
    spreadsheet::WorkbookWindow::registerWithEngine([&program] { return program.workFolder(); });
    prompts.setOwner(&program.window());
    if (!program.startUp())
        return 1;
    platform::onTerminationRequest([&] { program.window().close(); });
    program.window().showCentred();
    return app.exec();
}
