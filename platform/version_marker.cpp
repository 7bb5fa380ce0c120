#include "platform/version_marker.h"

#include <QFile>
#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/version_marker_embed.h"

namespace {

constexpr qsizetype kPrefixLength = sizeof(kVersionMarkerPrefix) - 1;
// Four int32 texts and three commas; anything longer is not a marker.
constexpr qsizetype kMaxVersionText = 4 * 11 + 3;
constexpr qsizetype kChunk = 1 << 20;

// Parses "a,b,c,d" followed by a NUL before `end`: digits and commas only, nothing else.
std::optional<ProductVersion> ParseMarkerBody(const char* p, const char* end) {
    const char* nul = std::find(p, std::min(end, p + kMaxVersionText + 1), '\0');
    if (nul == end || nul == p || *nul != '\0' || *p < '0' || *p > '9') return std::nullopt;
    for (const char* c = p; c != nul; ++c) {
        if ((*c < '0' || *c > '9') && *c != ',') return std::nullopt;
    }
    auto v = ParseVersionText(QByteArrayView(p, nul - p));
    // The text must be the four numbers and nothing more.
    if (!v || std::count(p, nul, ',') != 3) return std::nullopt;
    return v;
}

}  // namespace

std::optional<ProductVersion> ParseVersionText(QByteArrayView text) {
    const char* p = text.data();
    const char* end = p + text.size();
    int values[4];
    for (int i = 0; i < 4; ++i) {
        while (p != end && std::isspace(static_cast<unsigned char>(*p))) ++p;
        if (p != end && *p == '+') ++p;  // from_chars takes '-' but not '+'
        auto [next, ec] = std::from_chars(p, end, values[i]);
        if (ec != std::errc()) return std::nullopt;
        p = next;
        if (i < 3) {
            if (p == end || *p != ',') return std::nullopt;
            ++p;
        }
    }
    return ProductVersion{values[0], values[1], values[2], values[3]};
}

std::optional<ProductVersion> FindProductVersion(QByteArrayView bytes) {
    const QByteArrayView prefix(kVersionMarkerPrefix, kPrefixLength);
    qsizetype from = 0;
    while (true) {
        qsizetype at = bytes.indexOf(prefix, from);
        if (at < 0) return std::nullopt;
        // The marker starts after a NUL; the prefix text inside this reader's own code does
        // not parse as a version and the search moves on.
        const bool afterNul = at == 0 || bytes[at - 1] == '\0';
        const char* body = bytes.data() + at + kPrefixLength;
        const char* end = bytes.data() + bytes.size();
        if (afterNul) {
            if (auto v = ParseMarkerBody(body, end)) return v;
        }
        from = at + 1;
    }
}

std::optional<ProductVersion> ReadProductVersion(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // Each window keeps the tail of the previous one, long enough to hold a whole marker, so a
    // marker split across two reads is found complete in the next window. A cut marker lacks
    // its closing NUL and never parses.
    constexpr qsizetype kOverlap = 1 + kPrefixLength + kMaxVersionText + 1;
    QByteArray window;
    while (true) {
        QByteArray chunk = f.read(kChunk);
        if (chunk.isEmpty()) return std::nullopt;
        window += chunk;
        if (auto v = FindProductVersion(window)) return v;
        if (window.size() > kOverlap) window = window.right(kOverlap);
    }
}

ProductVersion OwnProductVersion() {
    // Copy out of the volatile array byte by byte.
    char copy[sizeof kEmbeddedProductVersionMarker];
    for (size_t i = 0; i < sizeof copy; ++i) copy[i] = kEmbeddedProductVersionMarker[i];
    auto v = FindProductVersion(QByteArrayView(copy, sizeof copy));
    return v.value_or(ProductVersion{});
}
