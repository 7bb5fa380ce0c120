/*
 * Encodes equal-sized frames into GIF bytes in memory with giflib. EncodeGif scans every frame for
 * transparency and builds one palette shared by all frames through BuildPalette, which becomes the
 * global colour table. It then writes the screen descriptor and, for animations, the looping
 * extension. After that it writes each frame's control block, image descriptor and MapToPalette
 * indices. giflib writes through AppendToArray, and unique_ptr deleters release both giflib
 * objects on every early return.
 */
#include "data/art/gif_writer.h"

#include <gif_lib.h>

#include <memory>
#include <vector>

#include "data/art/palette.h"

namespace art {
namespace {

// Converting to straight ARGB32 lets alpha be read directly. The 128 threshold matches the one the
// palette code uses, and the scan stops at the first transparent pixel.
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

// giflib hands the encoded bytes to this function; userData is the output array.
int AppendToArray(GifFileType* gif, const GifByteType* bytes, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    // Returning the full length tells giflib the write succeeded.
    return length;
}

// EGifCloseFile frees the file handle whatever happens, so it is the handle's deleter.
struct GifCloser {
    void operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }
};
struct MapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// This application extension tells viewers that honour it to repeat the animation endlessly, and
// it is written once, before the first frame.
bool PutLoopForEver(GifFileType* gif) {
    static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A',
                                               'P', 'E', '2', '.', '0'};
    static const GifByteType kLoops[] = {0x01, 0x00, 0x00};  // sub-block 1: loop count 0
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof kApplication, kApplication) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof kLoops, kLoops) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

}  // namespace

QByteArray EncodeGif(const QList<GifFrame>& frames) {
    if (frames.isEmpty()) return {};
    const QSize size = frames.first().image.size();
    QList<QImage> images;
    bool transparent = false;
    for (const GifFrame& f : frames) {
        if (f.image.size() != size) return {};
        images.push_back(f.image);
        // A single transparent pixel in any frame makes the whole file reserve index 0.
        transparent = transparent || HasTransparency(f.image);
    }
    // Index 0 is the transparent colour (and the background) when there is one.
    const int first = transparent ? 1 : 0;
    const std::vector<QRgb> palette = BuildPalette(images, 256 - first);
    // giflib colour maps need a power-of-two size. This finds the smallest one that holds the
    // palette plus any reserved index, with a minimum of 2. For example, 5 colours plus
    // transparency need 6 entries and get 8, and the unused entries stay black.
    int tableBits = 1;
    while ((1 << tableBits) < static_cast<int>(palette.size()) + first) ++tableBits;
    std::vector<GifColorType> colours(std::size_t{1} << tableBits, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i) {
        colours[i + first] = {static_cast<GifByteType>(qRed(palette[i])),
                              static_cast<GifByteType>(qGreen(palette[i])),
                              static_cast<GifByteType>(qBlue(palette[i]))};
    }
    std::unique_ptr<ColorMapObject, MapFreer> map(
        GifMakeMapObject(static_cast<int>(colours.size()), colours.data()));
    if (!map) return {};

    QByteArray out;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&out, AppendToArray, &error));
    if (!gif) return {};
    // Requests GIF89, so that the extension blocks below are allowed.
    EGifSetGifVersion(gif.get(), true);
    if (EGifPutScreenDesc(gif.get(), size.width(), size.height(), 8, 0, map.get()) != GIF_OK)
        return {};
    if (frames.size() > 1 && !PutLoopForEver(gif.get())) return {};
    for (const GifFrame& f : frames) {
        // Clear to the background before the next frame when transparent, so a transparent
        // pixel never shows the previous frame.
        GraphicsControlBlock control{};
        control.DisposalMode = transparent ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
        // Rounds to the nearest hundredth of a second, so 120 ms becomes 12 and 125 ms becomes 13.
        control.DelayTime = (f.delayMs + 5) / 10;
        control.TransparentColor = transparent ? 0 : NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const auto length = EGifGCBToExtension(&control, extension);
        // Without transparency no pixel has alpha below 128, so index 0 is then used only as a
        // palette colour.
        std::vector<std::uint8_t> indices = MapToPalette(f.image, palette, first, 0);
        // Every frame covers the whole screen, uses the global map and is not interlaced. All rows
        // go into one EGifPutLine call, because indices hold width × height bytes.
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length),
                             extension) != GIF_OK ||
            EGifPutImageDesc(gif.get(), 0, 0, size.width(), size.height(), false, nullptr) !=
                GIF_OK ||
            EGifPutLine(gif.get(), indices.data(), static_cast<int>(indices.size())) != GIF_OK) {
            return {};
        }
    }
    // Closing writes the trailer; it frees the handle whether or not it succeeds.
    if (EGifCloseFile(gif.release(), &error) != GIF_OK) return {};
    return out;
}

}  // namespace art
