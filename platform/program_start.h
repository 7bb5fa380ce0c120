#pragma once
// Stand-in for the shell's "open" verb on a program: starting programs and installers needs
// QtCore only, so logic may do it.
#include <QString>
#include <QStringList>

// Starts a program (or installer) detached from us, in the current folder; Windows-style
// backslashes in the path are accepted. False when it could not be started.
bool ShellStartProgram(const QString& program, const QStringList& args);

// Starts a program detached from us (in the current folder), writes `input` to its standard
// input and closes that pipe: the way to hand a program secrets that must not show in its
// argument list. False when the program could not be started.
bool StartProgramWithInput(const QString& program, const QStringList& args,
                           const QByteArray& input);
