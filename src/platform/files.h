#pragma once

#include <QString>

namespace tabulark::platform {

// True when the path names anything that exists (its date and time can be
// read); never fails.
bool fileExists(const QString& path);

// True for a regular file that can be opened; never for a folder, FIFO or
// device, which could block or mislead a reader.
bool isOpenableFile(const QString& path);

// Removes a file; on failure makes it writable and removes it again. Never
// reports. Returns whether the file is gone.
bool forceDelete(const QString& path);

// Lets pending events run, then deletes the file as forceDelete does; never fails.
void deleteFileQuietly(const QString& path);

// True when new files can be created in the folder.
bool isWritableFolder(const QString& folder);

} // namespace tabulark::platform
