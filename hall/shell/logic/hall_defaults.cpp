/*
 * Picks the web base URL from a command line, accepting the value as the next argument or after
 * "=", and falls back to the built-in default.
 */
#include "hall/shell/logic/hall_defaults.h"

namespace {

QString WithoutTrailingSlash(const QString& url) {
    QString value = url.trimmed();
    while (value.endsWith(u'/')) value.chop(1);
    return value;
}

}  // namespace

QString WebBaseFromArguments(const QStringList& arguments) {
    const QString flag = QStringLiteral("--web-base");
    QString chosen;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        // The first flag found wins. A bare flag as the last argument has no value, so the scan
        // goes on.
        if (arg == flag && i + 1 < arguments.size()) {
            chosen = arguments.at(i + 1);
            break;
        }
        if (arg.startsWith(flag + u'=')) {
            chosen = arg.mid(flag.size() + 1);
            break;
        }
    }
    chosen = WithoutTrailingSlash(chosen);
    return chosen.isEmpty() ? QString::fromLatin1(kDefaultWebBaseUrl) : chosen;
}
