/*
 * Reads and writes integers in the "Settings" group of a per-user QSettings store that is opened
 * afresh for every call.
 */
#include "platform/settings.h"

#include <QSettings>

namespace {

// The per-user profile key and application name the values live under.
QSettings OpenSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                     QStringLiteral("Local AppWizard-Generated Applications"),
                     QStringLiteral("Morvala游戏中心"));
}

}  // namespace

int SettingsInt(const QString& key, int def) {
    QSettings settings = OpenSettings();
    const QVariant value = settings.value(QStringLiteral("Settings/") + key);
    if (!value.isValid()) return def;
    bool ok = false;
    // The value is read through its text form, so a stored " 42 " gives 42 and "abc" gives def.
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? number : def;
}

void SetSettingsInt(const QString& key, int value) {
    QSettings settings = OpenSettings();
    settings.setValue(QStringLiteral("Settings/") + key, value);
}
