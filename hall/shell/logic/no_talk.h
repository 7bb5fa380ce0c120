#pragma once
// NoTalk.ini: the per-account list of silenced chat users.
#include <QString>

// Creates the file when no file of that name exists, holding the section named after the
// account with the key "0" = "0" (GBK). An existing file is never touched.
void EnsureNoTalkFile(const QString& path, const QString& account);
