/*
 * Thin QString wrappers over net's GBK converters: text passes through a UTF-8 std::string on both
 * sides, and empty input returns early.
 */
#include "platform/gbk_text.h"

#include "net/gbk.h"

QString FromGbk(std::string_view gbk) {
    if (gbk.empty()) return {};
    return QString::fromStdString(net::GbkToUtf8(gbk));
}

std::string ToGbk(const QString& text) {
    if (text.isEmpty()) return {};
    return net::Utf8ToGbk(text.toStdString());
}

int GbkByteCount(const QString& text) { return static_cast<int>(ToGbk(text).size()); }

QString LimitGbkBytes(const QString& text, int maxBytes) {
    if (maxBytes <= 0) return {};
    // Every character gives exactly one GBK character, so the cut GBK text says how many
    // characters fit; a surrogate pair is one character.
    const std::string cut = net::CutGbk(ToGbk(text), static_cast<std::size_t>(maxBytes));
    std::size_t characters = 0;
    // Counts the GBK characters in cut, where a lead byte from 0x81 to 0xFE starts a two-byte
    // character: "a中" with maxBytes 2 cuts to "a", one character.
    for (std::size_t i = 0; i < cut.size(); ++characters) {
        const auto lead = static_cast<unsigned char>(cut[i]);
        i += (lead >= 0x81 && lead <= 0xFE) ? 2 : 1;
    }
    qsizetype end = 0;
    // Steps over the same number of characters in text, taking two code units for a surrogate
    // pair.
    for (; characters > 0 && end < text.size(); --characters) {
        const bool pair = text.at(end).isHighSurrogate() && end + 1 < text.size() &&
                          text.at(end + 1).isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

std::string ToGbkLimited(const QString& text, int maxBytes) {
    return net::CutGbk(ToGbk(text), maxBytes <= 0 ? 0 : static_cast<std::size_t>(maxBytes));
}
