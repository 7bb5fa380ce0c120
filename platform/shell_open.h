#pragma once
// Stand-in for the shell's "open" verb.
#include <QString>
#include <QStringList>

// Opens a web address in the user's browser; false when no handler took it.
bool ShellOpenUrl(const QString& url);
// Starts a program (or installer) detached from us, in the current folder; Windows-style
// backslashes in the path are accepted. False when it could not be started.
bool ShellStartProgram(const QString& program, const QStringList& args);
