#pragma once
// Stand-in for the per-user registry values of section "Settings".
#include <QString>

// The integer value `key` of section "Settings"; `def` when missing or not a number.
// Known keys: "TransferType" (default 2) and "ConnectionTimeout" (default 30).
int SettingsInt(const QString& key, int def);
void SetSettingsInt(const QString& key, int value);
