#include "platform/gbk_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include "net/gbk.h"

namespace {

// Qt's ICU backend normally provides GBK; the iconv pair of net/ covers a Qt built without it.
bool QtHasGbk() {
    static const bool has = QStringEncoder("GBK").isValid() && QStringDecoder("GBK").isValid();
    return has;
}

}  // namespace

QString FromGbk(std::string_view gbk) {
    if (gbk.empty()) return {};
    if (!QtHasGbk()) return QString::fromStdString(net::GbkToUtf8(gbk));
    QStringDecoder decoder("GBK");
    return decoder.decode(QByteArrayView(gbk.data(), static_cast<qsizetype>(gbk.size())));
}

std::string ToGbk(const QString& text) {
    if (text.isEmpty()) return {};
    if (!QtHasGbk()) return net::Utf8ToGbk(text.toStdString());
    QStringEncoder encoder("GBK");
    QByteArray bytes = encoder.encode(text);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

int GbkByteCount(const QString& text) { return static_cast<int>(ToGbk(text).size()); }

QString LimitGbkBytes(const QString& text, int maxBytes) {
    if (maxBytes <= 0) return {};
    if (GbkByteCount(text) <= maxBytes) return text;
    // Walk whole characters (surrogate pairs stay together) until the next would overflow.
    // GBK is stateless, so one encoder serves every piece.
    QStringEncoder encoder("GBK");
    auto bytesOf = [&](QStringView piece) {
        if (!QtHasGbk()) return GbkByteCount(piece.toString());
        return static_cast<int>(QByteArray(encoder.encode(piece)).size());
    };
    int used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        qsizetype next = end + ((text.at(end).isHighSurrogate() && end + 1 < text.size()) ? 2 : 1);
        int bytes = bytesOf(QStringView(text).mid(end, next - end));
        if (used + bytes > maxBytes) break;
        used += bytes;
        end = next;
    }
    return text.left(end);
}

std::string ToGbkLimited(const QString& text, int maxBytes) {
    return ToGbk(LimitGbkBytes(text, maxBytes));
}
