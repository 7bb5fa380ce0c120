/*
 * Splits text at a separator character and reads dotted IPv4 text into a number for the login
 * values.
 */
#include "hall/login/logic/text_number.h"

#include <arpa/inet.h>

namespace hall::login {

std::pair<QString, QString> SplitAtLast(const QString& text, QChar sep) {
    const qsizetype at = text.lastIndexOf(sep);
    // Example: "a:b:c" split at ':' gives {"a:b", "c"}.
    if (at < 0) return {QString(), text};
    return {text.left(at), text.mid(at + 1)};
}

std::pair<QString, QString> SplitNotice(const QString& text) {
    const qsizetype at = text.indexOf(u'#');
    if (at < 0) return {text, QStringLiteral("NULL")};
    // Only the first '#' splits, so "hi#x#y" gives {"hi", "x#y"}.
    return {text.left(at), text.mid(at + 1)};
}

uint32_t Ipv4Value(const QString& dotted) {
    in_addr addr{};
    const QByteArray latin = dotted.toLatin1();
    // inet_pton returns 1 only for well-formed dotted text, and s_addr is already in network byte
    // order.
    if (inet_pton(AF_INET, latin.constData(), &addr) != 1) return 0;
    return addr.s_addr;
}

}  // namespace hall::login
