#include "platform/settingsstore.h"

#include <QSettings>

namespace tabulark::platform {

namespace {
const QString kApplication = QStringLiteral("Quillmoor");
const QString kSection = QStringLiteral("Tabulark");
} // namespace

QString QtSettingsStore::read(const QString& key, const QString& defaultValue) const {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kApplication, kApplication);
    settings.beginGroup(kSection);
    return settings.value(key, defaultValue).toString();
}

void QtSettingsStore::write(const QString& key, const QString& value) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kApplication, kApplication);
    settings.beginGroup(kSection);
    settings.setValue(key, value);
}

} // namespace tabulark::platform
