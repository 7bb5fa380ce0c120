/*
 * Derives a file name from a URL path and fetches the URL into a folder under that name.
 */
#include "hall/download/logic/fetch_by_name.h"

#include <QDir>
#include <QRegularExpression>

#include "platform/fetch.h"

namespace hall::download {

QString UrlFileName(const QString& path) {
    QString p = path;
    // "/downexe/ddz.exe?v=2" is cut to "/downexe/ddz.exe" and yields "ddz.exe", while "/downexe/"
    // yields an empty name.
    const qsizetype cut = p.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (cut >= 0) p.truncate(cut);
    p.replace(u'\\', u'/');
    const QString name = p.mid(p.lastIndexOf(u'/') + 1);
    if (name == u"." || name == u"..") return {};
    return name;
}

bool FetchByName(const QString& host, const QString& path, const QString& folder) {
    const QString name = UrlFileName(path);
    // With no name, this returns false before any fetch.
    if (name.isEmpty()) return false;
    const QString base = folder.isEmpty() ? QDir::currentPath() : folder;
    return FetchToFile(host, path, base + u'/' + name);
}

}  // namespace hall::download
