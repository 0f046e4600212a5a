#pragma once

#include "support/fakes.h"
#include "support/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace tabulark::testing {

// A folder tree built by the test in a temporary folder.
class Tree {
public:
    QString root() const { return m_dir.path(); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    // Creates the file and the folders above it; a name ending in '/' is a folder.
    void add(const QString& relative) const {
        const QString full = path(relative);
        if (relative.endsWith(QLatin1Char('/'))) {
            QDir().mkpath(full);
            return;
        }
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        file.open(QIODevice::WriteOnly);
    }
    void add(std::initializer_list<const char*> relatives) const {
        for (const char* relative : relatives)
            add(QString::fromUtf8(relative));
    }
    // Full paths of the given relative ones.
    QStringList paths(std::initializer_list<const char*> relatives) const {
        QStringList full;
        for (const char* relative : relatives)
            full.append(path(QString::fromUtf8(relative)));
        return full;
    }

private:
    QTemporaryDir m_dir;
};

} // namespace tabulark::testing
