/*
 * Builds the login banner's path under the LogPic folder, downloading the file from the web base
 * through FetchToFile when it is absent.
 */
#include "hall/shell/logic/log_pic.h"

#include <QFileInfo>
#include <QUrl>

#include "platform/fetch.h"

QString LogPicPath(const QString& folder, const QString& name) {
    // Rejects names that could leave LogPic or break the path: empty, "." or "..", either slash
    // kind, or an embedded NUL.
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') ||
        name.contains(u'\\') || name.contains(QChar(0))) {
        return {};
    }
    QString base = folder;
    if (!base.isEmpty() && !base.endsWith(u'/')) base += u'/';
    return base + QStringLiteral("LogPic/") + name;
}

bool EnsureLogPic(const QString& folder, const QString& name, const QString& webBase) {
    const QString path = LogPicPath(folder, name);
    if (path.isEmpty()) return false;
    // An existing file counts as present and is neither checked nor fetched again.
    if (QFileInfo::exists(path)) return true;
    // The name travels percent-encoded as UTF-8.
    const QString remote =
        QStringLiteral("/logpic/") + QString::fromLatin1(QUrl::toPercentEncoding(name));
    return FetchToFile(webBase, remote, path);
}
