/*
 * Trims the address and lets QUrl::fromUserInput complete it, for example by adding a scheme to a
 * bare host name, before the desktop opens it.
 */
#include "platform/shell_open.h"

#include <QDesktopServices>
#include <QUrl>

bool ShellOpenUrl(const QString& url) {
    const QString trimmed = url.trimmed();
    if (trimmed.isEmpty()) return false;
    const QUrl target = QUrl::fromUserInput(trimmed);
    if (!target.isValid()) return false;
    return QDesktopServices::openUrl(target);
}
