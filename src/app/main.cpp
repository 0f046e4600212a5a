#include "shell/titles.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(tabulark::shell::kProductTitle);
    window.resize(1064, 412);
    window.show();
    return app.exec();
}
