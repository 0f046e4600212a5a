#include "platform/qtprompts.h"
#include "platform/settingsstore.h"
#include "shell/errorreport.h"
#include "shell/mainwindow.h"

#include <QApplication>

using namespace tabulark;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::QtPrompts prompts;
    platform::QtSettingsStore settings;
    shell::MainWindow window(prompts, settings);
    prompts.setOwner(&window);
    shell::Procedure formLoad(prompts, shell::location::Form_Load);
    window.restoreOptions(formLoad);
    window.showCentred();
    return app.exec();
}
