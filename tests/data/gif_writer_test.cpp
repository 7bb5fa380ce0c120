// The GIF encoder, checked against Qt's own GIF reader, and the colour reduction behind the
// palette pictures.
#include "data/art/gif_writer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <random>

#include "data/art/palette.h"

namespace art {
namespace {

// Frames as Qt's reader decodes them, with their delays.
struct Decoded {
    QList<QImage> frames;
    QList<int> delays;
    int loops = -2;
};
Decoded Decode(const QByteArray& gif) {
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    Decoded d;
    d.loops = reader.loopCount();
    for (QImage frame; reader.read(&frame);) {
        d.frames.push_back(frame.convertToFormat(QImage::Format_ARGB32));
        d.delays.push_back(reader.nextImageDelay());
    }
    return d;
}

// Pixels as the encoder promises them: transparent below alpha 128, else the exact colour.
void ExpectSamePixels(const QImage& want, const QImage& got, int frame) {
    ASSERT_EQ(want.size(), got.size());
    QImage w = want.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < w.height(); ++y) {
        for (int x = 0; x < w.width(); ++x) {
            QRgb a = w.pixel(x, y), b = got.pixel(x, y);
            if (qAlpha(a) < 128) {
                ASSERT_EQ(qAlpha(b), 0) << "frame " << frame << " at " << x << "," << y;
            } else {
                ASSERT_EQ(b, qRgb(qRed(a), qGreen(a), qBlue(a)))
                    << "frame " << frame << " at " << x << "," << y;
            }
        }
    }
}

// Pseudo-random pixels from `colours` distinct colours, some transparent when asked: random
// data keeps the compression table growing, so large frames run through every code width and
// table reset.
QImage Noise(int w, int h, int colours, bool holes, unsigned seed) {
    std::mt19937 rng(seed);
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int c = int(rng() % colours);
            bool hole = holes && rng() % 7 == 0;
            img.setPixel(x, y, hole ? qRgba(0, 0, 0, 0) : qRgb(c * 37 % 256, c * 91 % 256, c));
        }
    }
    return img;
}

TEST(GifWriter, QtDecodesTheSamePixelsFramesAndTiming) {
    struct Case {
        const char* what;
        QList<GifFrame> frames;
    } cases[] = {
        {"one pixel", {{Noise(1, 1, 1, false, 1), 100}}},
        {"two colours, smallest code size", {{Noise(9, 5, 2, false, 2), 100}}},
        {"animation with transparency",
         {{Noise(24, 24, 12, true, 3), 180},
          {Noise(24, 24, 12, true, 4), 180},
          {Noise(24, 24, 12, true, 5), 180}}},
        {"full palette, table resets",
         {{Noise(180, 160, 255, true, 6), 50}, {Noise(180, 160, 255, true, 7), 70}}},
        {"256 opaque colours", {{Noise(64, 64, 256, false, 8), 100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray gif = EncodeGif(c.frames);
        ASSERT_TRUE(gif.startsWith("GIF89a"));
        Decoded d = Decode(gif);
        ASSERT_EQ(d.frames.size(), c.frames.size());
        for (int i = 0; i < c.frames.size(); ++i) {
            ExpectSamePixels(c.frames[i].image, d.frames[i], i);
            if (c.frames.size() > 1) EXPECT_EQ(d.delays[i], c.frames[i].delayMs);
        }
        if (c.frames.size() > 1) EXPECT_EQ(d.loops, -1) << "animations loop for ever";
    }
}

// With the previous frame cleared, a pixel transparent in frame 2 must not show frame 1.
TEST(GifWriter, TransparentPixelsDoNotShowThePreviousFrame) {
    QImage full(4, 4, QImage::Format_ARGB32), empty(4, 4, QImage::Format_ARGB32);
    full.fill(qRgb(200, 10, 10));
    empty.fill(Qt::transparent);
    empty.setPixel(0, 0, qRgb(10, 10, 200));
    Decoded d = Decode(EncodeGif({{full, 100}, {empty, 100}}));
    ASSERT_EQ(d.frames.size(), 2);
    ExpectSamePixels(empty, d.frames[1], 1);
}

TEST(GifWriter, RefusesNoFramesAndMixedSizes) {
    EXPECT_TRUE(EncodeGif({}).isEmpty());
    EXPECT_TRUE(
        EncodeGif({{Noise(4, 4, 2, false, 1), 100}, {Noise(5, 4, 2, false, 1), 100}}).isEmpty());
}

TEST(Palette, ReducesToTheLimitAndKeepsFewColoursExact) {
    QImage few = Noise(20, 20, 30, true, 9);
    EXPECT_EQ(BuildPalette({few}, 255).size(), 30u);
    QImage many = Noise(100, 100, 256 * 40, false, 10);
    auto palette = BuildPalette({many}, 255);
    EXPECT_EQ(palette.size(), 255u);
}

// Keyed pictures: the key marks exactly the transparent pixels, so an opaque pixel in the key
// colour must move off it; the palette form puts the key at index 0.
TEST(Palette, KeyColourMarksOnlyTransparentPixels) {
    const QRgb key = qRgb(255, 0, 255);
    QImage img(3, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgba(0, 0, 0, 0));
    img.setPixel(1, 0, key);
    img.setPixel(2, 0, qRgb(1, 2, 3));

    QImage flat = FlattenOnKey(img, key);
    EXPECT_EQ(flat.pixel(0, 0), key);
    EXPECT_NE(flat.pixel(1, 0), key);
    EXPECT_EQ(flat.pixel(2, 0), qRgb(1, 2, 3));

    QImage indexed = IndexedOnKey(img, key);
    ASSERT_EQ(indexed.format(), QImage::Format_Indexed8);
    EXPECT_EQ(indexed.pixelIndex(0, 0), 0);
    EXPECT_EQ(indexed.color(0), key);
    EXPECT_NE(indexed.pixelIndex(1, 0), 0);
    EXPECT_NE(indexed.pixel(1, 0), key);
    EXPECT_EQ(indexed.pixel(2, 0), qRgb(1, 2, 3));
}

}  // namespace
}  // namespace art
