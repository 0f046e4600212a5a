#pragma once

#include <QString>

namespace tabulark::import {

// The pane that shows how a file's text reads: one text per row.
class PreviewPane {
public:
    virtual ~PreviewPane() = default;
    virtual void clearRows() = 0;
    virtual void addRow(const QString& text) = 0;
    // A line of the file shown after the file's name and the line's page.
    virtual void addSourceRow(const QString& fileName, int page, const QString& text) = 0;
};

} // namespace tabulark::import
