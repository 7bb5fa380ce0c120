/*
 * Percent-encodes each byte on its own against a fixed reserved set and the range 33 to 122.
 */
#include "coffrex/app/logic/url_encode.h"

namespace coffrex {

QString UrlEncode(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    static constexpr std::string_view kReserved = "\"<>%\\^[]`+$,@:;/!#?=&";
    QString out;
    // Three characters per byte is the most any byte can produce.
    out.reserve(int(bytes.size()) * 3);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Examples: a space (32) becomes "%20", "~" (126) becomes "%7E", and a GBK byte 0xD6
        // becomes "%D6".
        if (b < 33 || b > 122 || kReserved.find(c) != std::string_view::npos) {
            out += u'%';
            out += QLatin1Char(kHex[b >> 4]);
            out += QLatin1Char(kHex[b & 0x0F]);
        } else {
            out += QLatin1Char(c);
        }
    }
    return out;
}

}  // namespace coffrex
