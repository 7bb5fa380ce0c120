#include "hall/shell/logic/hall_defaults.h"

#include <QMutex>

namespace {

// Guards the override; start-up sets it once, worker threads may read it.
QMutex g_webBaseMutex;
QString g_webBaseOverride;

}  // namespace

QString WebBaseUrl() {
    QMutexLocker lock(&g_webBaseMutex);
    return g_webBaseOverride.isEmpty() ? QString::fromLatin1(kDefaultWebBaseUrl)
                                       : g_webBaseOverride;
}

void SetWebBaseUrl(const QString& url) {
    QString value = url.trimmed();
    while (value.endsWith(u'/')) value.chop(1);
    QMutexLocker lock(&g_webBaseMutex);
    g_webBaseOverride = value;
}

bool ApplyWebBaseArgument(const QStringList& arguments) {
    const QString flag = QStringLiteral("--web-base");
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        if (arg == flag && i + 1 < arguments.size()) {
            SetWebBaseUrl(arguments.at(i + 1));
            return true;
        }
        if (arg.startsWith(flag + u'=')) {
            SetWebBaseUrl(arg.mid(flag.size() + 1));
            return true;
        }
    }
    return false;
}

QString DefaultDownloadHost() { return WebBaseUrl(); }

QString DefaultClientPage() { return WebBaseUrl() + QStringLiteral("/gclient.aspx"); }
