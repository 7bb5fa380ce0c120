/*
 * Loads the room views' list pictures from the TabBack folder, turning a key colour into
 * transparency. LoadListPicture copies the top-left cell of a picture file into a transparent ARGB
 * image, clearing every pixel of the key colour. LoadTabBackPictureLists calls it for the faces,
 * the hand and the two tables. A missing file leaves a null entry, so positions stay aligned.
 */
#include "hall/shell/ui/picture_lists.h"

#include <QImage>

namespace {

QString TabBackFile(const QString& programFolder, const QString& name) {
    QString folder = programFolder;
    // A slash is added only when missing, so folders with or without one give the same path; an
    // empty folder gives a relative path.
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    return folder + QStringLiteral("TabBack/") + name;
}

}  // namespace

QPixmap LoadListPicture(const QString& file, const QSize& cell, const QColor& transparent) {
    QImage source(file);
    if (source.isNull()) return {};
    // Areas the file does not cover stay transparent.
    QImage image(cell, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    // Only RGB is compared, so the source's alpha plays no part in matching the key.
    const QRgb key = transparent.rgb() & 0xFFFFFF;
    // A smaller file fills only its own area; a larger one is cut to the cell. For example, a 40 ×
    // 20 file in a 32 × 32 cell copies 32 × 20.
    const int width = std::min(cell.width(), argb.width());
    const int height = std::min(cell.height(), argb.height());
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Key pixels become fully transparent; others keep their converted ARGB value.
            out[x] = (in[x] & 0xFFFFFF) == key ? qRgba(0, 0, 0, 0) : in[x];
        }
    }
    return QPixmap::fromImage(image);
}

TabBackPictureLists LoadTabBackPictureLists(const QString& programFolder) {
    TabBackPictureLists lists;
    const QSize faceCell(32, 32);
    const QColor faceKey(0, 128, 128);
    // File names count from r0, while face numbers count from 1; face() converts between them.
    for (int i = 0; i < net::kFaceCount; ++i) {
        lists.faces.append(LoadListPicture(
            TabBackFile(programFolder, QStringLiteral("r%1.bmp").arg(i)), faceCell, faceKey));
    }
    lists.hands.append(LoadListPicture(TabBackFile(programFolder, QStringLiteral("h0.bmp")),
                                       QSize(12, 18), QColor(255, 0, 255)));
    for (int i = 1; i <= 2; ++i) {
        lists.tables.append(
            LoadListPicture(TabBackFile(programFolder, QStringLiteral("%1.bmp").arg(i)),
                            QSize(132, 132), QColor(255, 0, 0)));
    }
    return lists;
}

QPixmap TabBackPictureLists::face(int faceNumber) const {
    // Face number 1 is entry 0; zero, negatives and numbers past the list give a null pixmap.
    if (faceNumber < 1 || faceNumber > faces.size()) return {};
    return faces.at(faceNumber - 1);
}
