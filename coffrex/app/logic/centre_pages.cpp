/*
 * Builds the transfer-details address. The name and password are converted to GBK bytes and
 * URL-encoded into b2 and b3, and the centre's page reads b2 to greet the user.
 */
#include "coffrex/app/logic/centre_pages.h"

#include "coffrex/app/logic/url_encode.h"
#include "platform/gbk_text.h"

namespace coffrex {

QString TransferDetailsUrl(const QString& webBase, const QString& userName,
                           const QString& password) {
    return webBase + QStringLiteral("/client/clientapi.aspx?b1=1&b2=") +
           UrlEncode(ToGbk(userName)) + QStringLiteral("&b3=") + UrlEncode(ToGbk(password));
}

}  // namespace coffrex
