#pragma once
// GIF89a pictures through giflib: one global palette for all frames, optional transparency
// (pixels with alpha below 128), frame delays and endless looping for animations.
#include <QByteArray>
#include <QImage>
#include <QList>

namespace art {

struct GifFrame {
    QImage image;       // every frame has the size of the first
    int delayMs = 100;  // stored in hundredths of a second
};

// Encodes the frames. With more than one frame the animation loops for ever. Returns an empty
// array when there are no frames or the frames differ in size.
QByteArray EncodeGif(const QList<GifFrame>& frames);

}  // namespace art
