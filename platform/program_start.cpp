/*
 * Starts a program through QProcess::startDetached after turning its path into a local one,
 * refusing an empty path.
 */
#include "platform/program_start.h"

#include <QDir>
#include <QProcess>

#include "platform/paths.h"

bool ShellStartProgram(const QString& program, const QStringList& args) {
    const QString path = LocalPath(program);
    if (path.isEmpty()) return false;
    return QProcess::startDetached(path, args, QDir::currentPath());
}
