#include "net/gbk.h"

#include <errno.h>
#include <iconv.h>

#include <algorithm>

namespace net {
namespace {

// iconv handles are not thread-safe, so each call opens its own: conversions are rare and short.
// fromUtf8: an unconvertible character is skipped whole (its continuation bytes too), so that
// it becomes one replacement, not one per byte.
std::string Convert(std::string_view in, const char* to, const char* from, std::string_view bad,
                    bool fromUtf8) {
    // Without the system's converter (a stripped C library) only ASCII passes; the rest is
    // replaced rather than handed on unconverted.
    iconv_t cd = iconv_open(to, from);
    const bool haveConverter = cd != reinterpret_cast<iconv_t>(-1);
    std::string out;
    out.reserve(in.size() * 2 + 4);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[256];
    while (srcLeft > 0) {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        size_t r = static_cast<size_t>(-1);
        if (haveConverter) {
            r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        } else {
            while (srcLeft > 0 && dstLeft > 0 && static_cast<unsigned char>(*src) < 0x80) {
                *dst++ = *src++;
                --srcLeft;
                --dstLeft;
            }
            errno = srcLeft > 0 && dstLeft > 0 ? EILSEQ : E2BIG;
        }
        out.append(buf, static_cast<size_t>(dst - buf));
        if (r == static_cast<size_t>(-1) && errno != E2BIG && srcLeft > 0) {
            // Unconvertible, invalid or truncated input: emit one replacement and skip it.
            out.append(bad);
            ++src;
            --srcLeft;
            for (int more = 0; fromUtf8 && more < 3 && srcLeft > 0 &&
                               (static_cast<unsigned char>(*src) & 0xC0) == 0x80;
                 ++more) {
                ++src;
                --srcLeft;
            }
        }
    }
    if (haveConverter) iconv_close(cd);
    return out;
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8) { return Convert(utf8, "GBK", "UTF-8", "?", true); }

std::string GbkToUtf8(std::string_view gbk) {
    return Convert(gbk, "UTF-8", "GBK", "\xEF\xBF\xBD", false);
}

std::string CutGbk(std::string_view gbk, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < gbk.size()) {
        const auto lead = static_cast<unsigned char>(gbk[end]);
        const std::size_t len = (lead >= 0x81 && lead <= 0xFE) ? 2 : 1;
        if (end + len > maxBytes) break;
        end += len;
    }
    return std::string(gbk.substr(0, std::min(end, gbk.size())));
}

}  // namespace net
