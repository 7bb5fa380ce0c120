#pragma once
// Colour reduction shared by the GIF encoder and the palette BMPs: pixels with alpha below 128
// count as transparent, the others as opaque colours, reduced to a palette by median cut.
#include <QImage>
#include <QList>
#include <QRgb>
#include <cstdint>
#include <vector>

namespace art {

// Up to maxColours opaque colours (alpha ignored) that represent the opaque pixels of all
// images; exact when they hold no more distinct colours than that.
std::vector<QRgb> BuildPalette(const QList<QImage>& images, int maxColours);

// Index of each pixel (row by row) in `palette`, offset by `firstIndex`; transparent pixels
// get `transparentIndex`.
std::vector<std::uint8_t> MapToPalette(const QImage& image, const std::vector<QRgb>& palette,
                                       int firstIndex, int transparentIndex);

// Opaque picture for a BMP that is drawn with a key colour: transparent pixels become `key`
// and an opaque pixel that happens to equal the key (or one of `alsoAvoid`, the key another
// reader uses) is nudged by one step so it stays visible.
QImage FlattenOnKey(const QImage& image, QRgb key, const QList<QRgb>& alsoAvoid = {});

// 8-bit palette picture whose index 0 is `key` and covers every transparent pixel (so the
// top-left pixel, left transparent by the drawing, names the key's index).
QImage IndexedOnKey(const QImage& image, QRgb key);

}  // namespace art
