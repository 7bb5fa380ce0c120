/*
 * Deletes the cached game-list files in the program folder and picks the message shown afterwards.
 * DeleteCachedGameLists scans the folder's files, hidden and system ones included, and removes
 * each XML*.cfg except XMLinit.CFG. The result only reports whether any name matched, and
 * XmlCacheDeleteText turns that into the user's text.
 */
#include "hall/shell/logic/xml_cache.h"

#include <QDir>
#include <QFile>

namespace {

bool MatchesPattern(const QString& name) {
    // Seven characters is the shortest name holding both the prefix and the suffix, e.g.
    // "XML.cfg".
    return name.size() >= 7 && name.startsWith(u"XML", Qt::CaseInsensitive) &&
           name.endsWith(u".cfg", Qt::CaseInsensitive);
}

}  // namespace

XmlCacheDeleteResult DeleteCachedGameLists(const QString& programFolder) {
    const QDir folder(programFolder);
    bool matched = false;
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!MatchesPattern(name)) continue;
        matched = true;
        // XMLinit.CFG has already set matched, so a folder holding only it reports Deleted.
        if (name.compare(u"XMLinit.CFG", Qt::CaseInsensitive) == 0) continue;
        QFile file(folder.filePath(name));
        // A read-only file is made writable first, as a read-only cache file is still ours.
        file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
        // A failed removal is not reported; the result depends on the names alone.
        file.remove();
    }
    return matched ? XmlCacheDeleteResult::Deleted : XmlCacheDeleteResult::NothingFound;
}

QString XmlCacheDeleteText(XmlCacheDeleteResult result) {
    return result == XmlCacheDeleteResult::Deleted ? QStringLiteral("请重新登录游戏大厅！")
                                                   : QStringLiteral("请确认大厅安装路径是否正确！");
}
