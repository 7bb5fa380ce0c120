/*
 * Only backslashes change; case, drive letters and every other character stay as given.
 */
#include "platform/paths.h"

QString LocalPath(const QString& windowsStylePath) {
    QString path = windowsStylePath;
    path.replace(u'\\', u'/');
    return path;
}
