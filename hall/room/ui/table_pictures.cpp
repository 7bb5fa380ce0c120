/*
 * Loads the TabBack pictures through Decode, which makes the key colour transparent, and keeps
 * them in QHash caches keyed by int. cached builds the path from folder_ and stores whatever
 * Decode returns, a null pixmap included, so each file is read at most once.
 */
#include "hall/room/ui/table_pictures.h"

#include <QImage>

#include "platform/paths.h"

namespace hall::room {
namespace {

constexpr QRgb kMagenta = 0xFFFF00FF;

}  // namespace

TablePictures::TablePictures(QString folder) : folder_(std::move(folder)) {}

QPixmap TablePictures::Decode(const QString& file, bool keyFromCorner) {
    QImage image(file);
    if (image.isNull()) return {};
    image = image.convertToFormat(QImage::Format_ARGB32);
    // Alpha is forced to opaque on both sides of the test, so pixels match by RGB alone.
    const QRgb key = keyFromCorner ? (image.pixel(0, 0) | 0xFF000000) : kMagenta;
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] | 0xFF000000) == key) line[x] = 0;
    }
    // Premultiplied alpha, the format QPixmap draws from.
    return QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

QPixmap TablePictures::cached(QHash<int, QPixmap>& cache, int key, const QString& windowsPath,
                              bool keyFromCorner) {
    auto it = cache.find(key);
    if (it == cache.end()) {
        // With no folder the relative path is used as it stands.
        const QString path = folder_.isEmpty() ? windowsPath : folder_ + u'/' + windowsPath;
        it = cache.insert(key, Decode(LocalPath(path), keyFromCorner));
    }
    return *it;
}

QPixmap TablePictures::table(int seatsPerTable, bool playing) {
    // Two entries per seat count: 6 seats while playing give key 13 and the file
    // "TabBack\6-2.bmp".
    const int key = seatsPerTable * 2 + (playing ? 1 : 0);
    if (auto it = tables_.constFind(key); it != tables_.constEnd()) return *it;
    return cached(tables_, key,
                  QStringLiteral("TabBack\\%1-%2.bmp").arg(seatsPerTable).arg(playing ? 2 : 1),
                  true);
}

QPixmap TablePictures::lock() {
    return cached(small_, 1, QStringLiteral("TabBack\\h1.bmp"), false);
}

QPixmap TablePictures::hand() {
    return cached(small_, 0, QStringLiteral("TabBack\\h0.bmp"), false);
}

QPixmap TablePictures::face(int pictureIndex) {
    if (auto it = faces_.constFind(pictureIndex); it != faces_.constEnd()) return *it;
    return cached(faces_, pictureIndex, QStringLiteral("TabBack\\r%1.bmp").arg(pictureIndex),
                  false);
}

}  // namespace hall::room
