#pragma once

#include <QString>
#include <memory>

class QLockFile;
class QTemporaryDir;

namespace tabulark::platform {

// A folder of one running program's own inside the private temporary folder
// (window-XXXXXX), so that two programs of one user never share a staging
// file or output names. It is made on first use and held by a lock file
// inside it for the program's life; it goes, with everything in it, when this
// goes away. Making it first removes the folders that programs which no
// longer run left behind (a crash, a kill): a folder whose lock can be taken
// belongs to no running program. The lock's holder keeps a file lock on it,
// so a reused process id never passes a live program's folder for stale.
class WorkFolder {
public:
    WorkFolder();
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // The folder, made now when it is not there yet. Throws Failure when no
    // private temporary folder can be had or the folder cannot be made.
    QString path();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace tabulark::platform
