/*
 * Reduces picture colours for GIF and BMP output. BuildPalette counts each distinct opaque colour
 * across all images and returns those colours exactly when they fit. Otherwise it median-cuts the
 * sorted colour list into boxes and averages each box. MapToPalette then gives each pixel the
 * nearest palette entry by a weighted distance, and IndexedOnKey builds on both. Every function
 * reads pixels in straight ARGB32 and treats alpha below 128 as transparent.
 */
#include "data/art/palette.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace art {
namespace {

bool IsOpaque(QRgb p) { return qAlpha(p) >= 128; }

// Opaque colour of a pixel, taken from the un-premultiplied form.
QRgb Solid(QRgb p) { return qRgb(qRed(p), qGreen(p), qBlue(p)); }

// The straight form is not premultiplied, so a half-transparent pixel keeps its full colour.
QImage Straight(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

// A distinct colour with the number of opaque pixels that have it; the count serves as the median
// cut's weight.
struct ColourCount {
    QRgb colour;
    std::uint64_t count;
};

int Channel(QRgb c, int axis) { return axis == 0 ? qRed(c) : axis == 1 ? qGreen(c) : qBlue(c); }

// A box of the median cut: a range of the colour vector.
struct Box {
    // The half-open range [begin, end) of the colour vector; a split always leaves both halves
    // non-empty.
    std::size_t begin, end;
    // The axis is 0 for red, 1 for green and 2 for blue: whichever channel has the widest range,
    // with spread holding that range.
    int axis = 0;
    int spread = 0;
};

void Measure(const std::vector<ColourCount>& colours, Box& box) {
    std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
    for (std::size_t i = box.begin; i < box.end; ++i) {
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], Channel(colours[i].colour, a));
            hi[a] = std::max(hi[a], Channel(colours[i].colour, a));
        }
    }
    // Starting below zero ensures an axis is chosen even when every range is zero. Ties go to the
    // earlier channel.
    box.spread = -1;
    for (int a = 0; a < 3; ++a) {
        if (hi[a] - lo[a] > box.spread) {
            box.spread = hi[a] - lo[a];
            box.axis = a;
        }
    }
}

QRgb Average(const std::vector<ColourCount>& colours, const Box& box) {
    std::uint64_t r = 0, g = 0, b = 0, n = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        r += qRed(colours[i].colour) * colours[i].count;
        g += qGreen(colours[i].colour) * colours[i].count;
        b += qBlue(colours[i].colour) * colours[i].count;
        n += colours[i].count;
    }
    // Takes the pixel-weighted mean, rounded to nearest: red 10 on 3 pixels and red 20 on 1 pixel
    // give (50 + 2) / 4 = 13. n is never zero, because every box holds a colour with a count of at
    // least one.
    return qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n));
}

int Distance(QRgb a, QRgb b) {
    int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    // The result is at most 9 × 255² = 585225, well within int.
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;  // weighted like the eye
}

}  // namespace

std::vector<QRgb> BuildPalette(const QList<QImage>& images, int maxColours) {
    std::unordered_map<QRgb, std::uint64_t> histogram;
    for (const QImage& image : images) {
        QImage img = Straight(image);
        for (int y = 0; y < img.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                // Alpha is dropped here, so colours that differ only in opacity share one entry.
                if (IsOpaque(line[x])) ++histogram[Solid(line[x])];
            }
        }
    }
    std::vector<ColourCount> colours;
    colours.reserve(histogram.size());
    for (auto [c, n] : histogram) colours.push_back({c, n});
    // Sorting by value makes the output independent of the hash map's order. Images with no opaque
    // pixels yield an empty palette.
    std::sort(colours.begin(), colours.end(),
              [](const ColourCount& a, const ColourCount& b) { return a.colour < b.colour; });
    if (colours.size() <= static_cast<std::size_t>(maxColours)) {
        std::vector<QRgb> exact;
        for (const auto& c : colours) exact.push_back(c.colour);
        return exact;
    }

    // Median cut: split the box with the widest channel spread at its weighted median.
    std::vector<Box> boxes{{0, colours.size()}};
    Measure(colours, boxes[0]);
    while (static_cast<int>(boxes.size()) < maxColours) {
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return a.spread < b.spread;
        });
        // A spread of 0 means the box holds one colour, so the loop can end with fewer than
        // maxColours entries.
        if (widest->spread <= 0) break;
        Box box = *widest;
        auto first = colours.begin() + box.begin, last = colours.begin() + box.end;
        std::sort(first, last, [axis = box.axis](const ColourCount& a, const ColourCount& b) {
            return Channel(a.colour, axis) < Channel(b.colour, axis);
        });
        std::uint64_t total = 0, half = 0;
        for (auto it = first; it != last; ++it) total += it->count;
        std::size_t cut = box.begin;
        // The cut advances while the lower part holds at most half the pixels, and never past end
        // - 1. For counts 1, 1, 1, 5 the cut lands after three colours.
        while (cut < box.end - 1 && half + colours[cut].count <= total / 2)
            half += colours[cut++].count;
        // This keeps at least one colour in the lower box: counts 5, 1, 1, 1 stop at begin, so the
        // cut moves to begin + 1.
        cut = std::max(cut, box.begin + 1);
        // The lower half replaces the split box in place before push_back, which may invalidate
        // widest.
        Box lower{box.begin, cut}, upper{cut, box.end};
        Measure(colours, lower);
        Measure(colours, upper);
        *widest = lower;
        boxes.push_back(upper);
    }
    std::vector<QRgb> palette;
    for (const Box& box : boxes) palette.push_back(Average(colours, box));
    return palette;
}

std::vector<std::uint8_t> MapToPalette(const QImage& image, const std::vector<QRgb>& palette,
                                       int firstIndex, int transparentIndex) {
    QImage img = Straight(image);
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(img.width()) * img.height());
    // Caches the nearest index for each distinct colour, so each colour is searched only once.
    std::unordered_map<QRgb, std::uint8_t> nearest;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (!IsOpaque(line[x])) {
                out.push_back(static_cast<std::uint8_t>(transparentIndex));
                continue;
            }
            QRgb c = Solid(line[x]);
            auto hit = nearest.find(c);
            if (hit == nearest.end()) {
                std::size_t best = 0;
                for (std::size_t i = 1; i < palette.size(); ++i) {
                    // The strict comparison keeps the lower index on ties. With an empty palette,
                    // every opaque pixel gets firstIndex.
                    if (Distance(c, palette[i]) < Distance(c, palette[best])) best = i;
                }
                hit = nearest.emplace(c, static_cast<std::uint8_t>(best + firstIndex)).first;
            }
            out.push_back(hit->second);
        }
    }
    return out;
}

QImage FlattenOnKey(const QImage& image, QRgb key, const QList<QRgb>& alsoAvoid) {
    QImage img = Straight(image);
    QImage out(img.size(), QImage::Format_RGB32);
    QList<QRgb> avoid{Solid(key)};
    for (QRgb other : alsoAvoid) avoid.push_back(Solid(other));
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            QRgb c = IsOpaque(in[x]) ? Solid(in[x]) : key;
            // Flipping green's lowest bit moves it by one step (0 becomes 1, 255 becomes 254), so
            // it stays in range and no longer equals the key.
            if (IsOpaque(in[x]) && avoid.contains(c)) c = qRgb(qRed(c), qGreen(c) ^ 1, qBlue(c));
            line[x] = c;
        }
    }
    return out;
}

QImage IndexedOnKey(const QImage& image, QRgb key) {
    // At most 255 colours are taken, which leaves index 0 for the key.
    std::vector<QRgb> palette = BuildPalette({image}, 255);
    for (QRgb& c : palette) {
        // This runs before mapping, so no opaque pixel can take a colour equal to the key.
        if (c == Solid(key)) c = qRgb(qRed(key), qGreen(key) ^ 1, qBlue(key));
    }
    std::vector<std::uint8_t> indices = MapToPalette(image, palette, 1, 0);
    QImage out(image.size(), QImage::Format_Indexed8);
    QList<QRgb> table{Solid(key)};
    for (QRgb c : palette) table.push_back(c);
    out.setColorTable(table);
    // Rows of an 8-bit image are padded to a multiple of four bytes, while indices are packed at
    // width bytes per row, so they are copied row by row.
    for (int y = 0; y < out.height(); ++y) {
        std::copy_n(indices.begin() + std::ptrdiff_t(y) * out.width(), out.width(),
                    out.scanLine(y));
    }
    return out;
}

}  // namespace art
