#pragma once

#include "platform/settingsstore.h"

#include <QList>
#include <QMap>
#include <QPair>

namespace tabulark::testing {

// A settings store in memory that remembers every write in order.
class MemorySettings final : public platform::SettingsStore {
public:
    QString read(const QString& key, const QString& defaultValue) const override {
        return values.contains(key) ? values.value(key) : defaultValue;
    }
    void write(const QString& key, const QString& value) override {
        values.insert(key, value);
        writes.append({key, value});
    }
    QMap<QString, QString> values;
    QList<QPair<QString, QString>> writes;
};

} // namespace tabulark::testing
