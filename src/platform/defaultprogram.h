#pragma once

#include <QString>

namespace tabulark::platform {

// What the desktop says of the program that opens a type of file.
struct DefaultProgram {
    // Whether the desktop could be asked at all (xdg-mime, of xdg-utils, is there and answered).
    bool asked = false;
    // The desktop entry of the program, as "org.example.Calc.desktop"; empty
    // when none is set up for the type.
    QString desktopEntry = {};
};

// Asks the desktop (`xdg-mime query default TYPE`) which program opens files
// of the MIME type. Opening a file succeeds as soon as xdg-open starts,
// whether or not a program then opens it, so this is how a caller learns
// beforehand that nothing would.
DefaultProgram defaultProgramFor(const QString& mimeType);

} // namespace tabulark::platform
