#include "platform/shell_open.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>

#include "platform/paths.h"

bool ShellOpenUrl(const QString& url) {
    const QString trimmed = url.trimmed();
    if (trimmed.isEmpty()) return false;
    const QUrl target = QUrl::fromUserInput(trimmed);
    if (!target.isValid()) return false;
    return QDesktopServices::openUrl(target);
}

bool ShellStartProgram(const QString& program, const QStringList& args) {
    const QString path = LocalPath(program);
    if (path.isEmpty()) return false;
    return QProcess::startDetached(path, args, QDir::currentPath());
}
