#pragma once

#include <QString>

namespace tabulark::platform {

// Per-user text values under one application name and section. Reading an
// absent key yields the default given; an empty stored text is a value like
// any other. Nothing is ever deleted.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString read(const QString& key, const QString& defaultValue) const = 0;
    virtual void write(const QString& key, const QString& value) = 0;
};

// The store in QSettings' native format (an INI file on Linux, following
// XDG_CONFIG_HOME): organisation and application "Quillmoor", group "Tabulark".
class QtSettingsStore final : public SettingsStore {
public:
    QString read(const QString& key, const QString& defaultValue) const override;
    void write(const QString& key, const QString& value) override;
};

} // namespace tabulark::platform
