/*
 * Checks that SettingsInt returns the default until SetSettingsInt stores a value, that keys stay
 * apart, and that a stored non-number falls back to the default. QSettings::setPath sends
 * user-scope settings to a temporary folder for the test.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

namespace {

TEST(Settings, DefaultsUntilAValueIsStored) {
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    EXPECT_EQ(SettingsInt(QStringLiteral("TransferType"), 2), 2);
    EXPECT_EQ(SettingsInt(QStringLiteral("ConnectionTimeout"), 30), 30);
    SetSettingsInt(QStringLiteral("ConnectionTimeout"), 45);
    EXPECT_EQ(SettingsInt(QStringLiteral("ConnectionTimeout"), 30), 45);
    EXPECT_EQ(SettingsInt(QStringLiteral("TransferType"), 2), 2);
    // A value that is not a number falls back to the default.
    QSettings(QSettings::NativeFormat, QSettings::UserScope,
              QStringLiteral("Local AppWizard-Generated Applications"),
              QStringLiteral("Morvala游戏中心"))
        .setValue(QStringLiteral("Settings/TransferType"), QStringLiteral("binary"));
    EXPECT_EQ(SettingsInt(QStringLiteral("TransferType"), 2), 2);
}

}  // namespace
