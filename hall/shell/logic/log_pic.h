#pragma once
// The login dialog's banner picture, kept in the LogPic folder and fetched when missing.
#include <QString>

// folder + "LogPic/" + name: where the banner is looked for and stored. Empty when the name
// is not a plain file name (it comes from a downloaded file and may not leave the folder).
QString LogPicPath(const QString& folder, const QString& name);

// When the banner is missing from folder's LogPic, fetches webBase + "/logpic/" + name into
// it. True when the picture is there afterwards.
bool EnsureLogPic(const QString& folder, const QString& name, const QString& webBase);
