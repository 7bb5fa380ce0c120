#include "data/art/gif_writer.h"

#include <unordered_map>
#include <vector>

#include "data/art/palette.h"

namespace art {
namespace {

constexpr int kMaxCode = 4095;

// Packs codes least significant bit first, as GIF wants.
class BitWriter {
  public:
    void Put(int code, int bits) {
        acc_ |= static_cast<std::uint32_t>(code) << count_;
        count_ += bits;
        while (count_ >= 8) {
            out_.append(static_cast<char>(acc_ & 0xFF));
            acc_ >>= 8;
            count_ -= 8;
        }
    }
    QByteArray Finish() {
        if (count_ > 0) out_.append(static_cast<char>(acc_ & 0xFF));
        return out_;
    }

  private:
    QByteArray out_;
    std::uint32_t acc_ = 0;
    int count_ = 0;
};

void PutU16(QByteArray& out, int v) {
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}

// Image data travels in sub-blocks of at most 255 bytes, ended by an empty one.
void PutSubBlocks(QByteArray& out, const QByteArray& data) {
    for (qsizetype at = 0; at < data.size(); at += 255) {
        qsizetype n = std::min<qsizetype>(255, data.size() - at);
        out.append(static_cast<char>(n));
        out.append(data.constData() + at, n);
    }
    out.append('\0');
}

bool HasTransparency(const QImage& image) {
    QImage img = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (qAlpha(line[x]) < 128) return true;
        }
    }
    return false;
}

}  // namespace

QByteArray LzwEncode(const std::vector<std::uint8_t>& indices, int minCodeSize) {
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    BitWriter bits;
    int codeSize = minCodeSize + 1;
    int lastCode = end;                            // highest code in use
    std::unordered_map<std::uint32_t, int> table;  // (prefix << 8 | byte) -> code
    bits.Put(clear, codeSize);
    if (indices.empty()) {
        bits.Put(end, codeSize);
        return bits.Finish();
    }
    int prefix = indices[0];
    for (std::size_t i = 1; i < indices.size(); ++i) {
        std::uint32_t key = (static_cast<std::uint32_t>(prefix) << 8) | indices[i];
        auto hit = table.find(key);
        if (hit != table.end()) {
            prefix = hit->second;
            continue;
        }
        bits.Put(prefix, codeSize);
        table.emplace(key, ++lastCode);
        if (lastCode >= (1 << codeSize)) ++codeSize;
        if (lastCode == kMaxCode) {  // table full: start over
            bits.Put(clear, codeSize);
            table.clear();
            codeSize = minCodeSize + 1;
            lastCode = end;
        }
        prefix = indices[i];
    }
    bits.Put(prefix, codeSize);
    // The decoder adds one more entry on reading the last code and may widen its codes
    // before the end code; follow it.
    if (lastCode + 1 >= (1 << codeSize) && codeSize < 12) ++codeSize;
    bits.Put(end, codeSize);
    return bits.Finish();
}

QByteArray EncodeGif(const QList<GifFrame>& frames) {
    if (frames.isEmpty()) return {};
    const QSize size = frames.first().image.size();
    QList<QImage> images;
    bool transparent = false;
    for (const GifFrame& f : frames) {
        if (f.image.size() != size) return {};
        images.push_back(f.image);
        transparent = transparent || HasTransparency(f.image);
    }
    // Index 0 is the transparent colour when there is one.
    const int first = transparent ? 1 : 0;
    std::vector<QRgb> palette = BuildPalette(images, 256 - first);
    int tableBits = 1;
    while ((1 << tableBits) < static_cast<int>(palette.size()) + first) ++tableBits;
    const int minCodeSize = std::max(2, tableBits);

    QByteArray out("GIF89a");
    PutU16(out, size.width());
    PutU16(out, size.height());
    out.append(static_cast<char>(0x80 | 0x70 | (tableBits - 1)));  // global table, 8-bit colour
    out.append('\0');  // background index: the transparent entry when there is one
    out.append('\0');  // square pixels
    for (int i = 0; i < (1 << tableBits); ++i) {
        int p = i - first;
        QRgb c = (p >= 0 && p < static_cast<int>(palette.size())) ? palette[p] : qRgb(0, 0, 0);
        out.append(static_cast<char>(qRed(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qBlue(c)));
    }
    if (frames.size() > 1) {  // loop for ever
        out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
        PutU16(out, 0);
        out.append('\0');
    }
    for (const GifFrame& f : frames) {
        // Graphic control: clear to the background before the next frame when transparent,
        // so a transparent pixel never shows the previous frame.
        out.append("\x21\xF9\x04", 3);
        out.append(static_cast<char>((transparent ? (2 << 2) | 1 : (1 << 2))));
        PutU16(out, (f.delayMs + 5) / 10);
        out.append('\0');  // transparent index
        out.append('\0');
        out.append('\x2C');  // image descriptor: whole screen, no local table
        PutU16(out, 0);
        PutU16(out, 0);
        PutU16(out, size.width());
        PutU16(out, size.height());
        out.append('\0');
        out.append(static_cast<char>(minCodeSize));
        PutSubBlocks(out, LzwEncode(MapToPalette(f.image, palette, first, 0), minCodeSize));
    }
    out.append('\x3B');
    return out;
}

}  // namespace art
