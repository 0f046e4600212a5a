#pragma once

#include "filelist/filelist.h"
#include "shell/busystate.h"
#include "support/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace tabulark::testing {

// A file list that is only its rows; it can note something about each append.
class RowsList : public filelist::FileList {
public:
    void AddListEntry(const QString& path) override {
        rows.append(path);
        if (onAppend)
            onAppend();
    }
    int rowCount() const override { return int(rows.size()); }
    QString rowText(int row) const override { return rows.at(row - 1); }
    std::optional<int> currentRow() const override { return std::nullopt; }

    QStringList rows;
    std::function<void()> onAppend;
};

// The hourglass as a counter.
class CountingBusy : public shell::BusyState {
public:
    void enterBusy() override {
        ++depth;
        ++entered;
    }
    void leaveBusy() override { --depth; }
    bool isBusy() const override { return depth > 0; }

    int depth = 0;
    int entered = 0;
};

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
