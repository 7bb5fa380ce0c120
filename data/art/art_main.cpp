// art-gen: draws every picture the hall shows and writes tablepos.ini.
//   art-gen <assets dir>          fills <assets>/hall and <assets>/logpic
//   art-gen --preview <file.png>  one sample cell per seat count, for looking at the layout
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "data/art/avatars.h"
#include "data/art/banner.h"
#include "data/art/emoticons.h"
#include "data/art/gif_writer.h"
#include "data/art/palette.h"
#include "data/art/preview.h"
#include "data/art/seat_layout.h"
#include "data/art/small_pictures.h"
#include "data/art/tables.h"

namespace {

const QString kProductName = QStringLiteral("Morvala游戏中心");
const QString kBannerFile = QStringLiteral("游戏中心.gif");

// Transparent colours the hall draws these pictures with.
constexpr QRgb kTableKey = 0xFF0000FF;       // blue; also palette index 0, the top-left pixel
constexpr QRgb kSpareTableKey = 0xFFFF0000;  // red, for 1.bmp and 2.bmp
constexpr QRgb kFaceKey = 0xFF008080;        // RGB(0,128,128), the picture list's
constexpr QRgb kSmallKey = 0xFFFF00FF;       // magenta: hand, lock, faces on the tables

bool failed = false;

void Save(const QImage& image, const QString& path) {
    if (!image.save(path, "BMP")) {
        std::fprintf(stderr, "art-gen: cannot write %s\n", qPrintable(path));
        failed = true;
    }
}

void SaveBytes(const QByteArray& bytes, const QString& path) {
    QFile f(path);
    if (bytes.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "art-gen: cannot write %s\n", qPrintable(path));
        failed = true;
    }
}

void MakeDir(const QString& path) {
    if (!QDir().mkpath(path)) {
        std::fprintf(stderr, "art-gen: cannot create %s\n", qPrintable(path));
        failed = true;
    }
}

void WriteHall(const QString& hall) {
    const QString tab = hall + "/TabBack/";
    MakeDir(tab);
    // 1 to 6: every section of tablepos.ini (a one-seat game lays out four seats).
    for (int seats : {1, 2, 3, 4, 5, 6}) {
        Save(art::IndexedOnKey(art::DrawTable(seats, false), kTableKey),
             tab + QString("%1-1.bmp").arg(seats));
        Save(art::IndexedOnKey(art::DrawTable(seats, true), kTableKey),
             tab + QString("%1-2.bmp").arg(seats));
    }
    Save(art::FlattenOnKey(art::DrawTable(4, false), kSpareTableKey), tab + "1.bmp");
    Save(art::FlattenOnKey(art::DrawTable(4, true), kSpareTableKey), tab + "2.bmp");
    // Faces fill their square and hold no pixel of either colour a face is drawn with (the
    // picture list's teal, the table cells' magenta), so both show the same whole face.
    for (int i = 0; i < art::kAvatarCount; ++i) {
        Save(art::FlattenOnKey(art::DrawAvatar(i), kFaceKey, {kSmallKey}),
             tab + QString("r%1.bmp").arg(i));
    }
    Save(art::FlattenOnKey(art::DrawRaisedHand(), kSmallKey), tab + "h0.bmp");
    Save(art::FlattenOnKey(art::DrawLock(), kSmallKey), tab + "h1.bmp");

    const QString tree = hall + "/TreeItemBmp/";
    MakeDir(tree);
    for (int i = 0; i <= 4; ++i) {
        QImage pic = art::DrawTreePicture(static_cast<art::TreePicture>(i));
        Save(pic.convertToFormat(QImage::Format_RGB32), tree + QString("%1.bmp").arg(i));
    }

    const QString faces = hall + "/Faces/";
    MakeDir(faces);
    for (char page : {'a', 'b', 'c'}) {
        for (int n = 0; n < art::kEmoticonsPerPage; ++n) {
            SaveBytes(art::EncodeGif(art::DrawEmoticon(page, n)),
                      faces + QString("%1%2.gif").arg(page).arg(n));
        }
    }

    QFile ini(hall + "/tablepos.ini");
    QByteArray text = art::TablePosIni().toLatin1();
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate) || ini.write(text) != text.size()) {
        std::fprintf(stderr, "art-gen: cannot write tablepos.ini\n");
        failed = true;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "--preview") {
        return art::DrawPreview().save(args[2]) ? 0 : 1;
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: art-gen <assets dir> | art-gen --preview <file.png>\n");
        return 2;
    }
    const QString assets = args[1];
    // Start clean so a picture that is no longer drawn does not linger.
    QDir(assets + "/hall").removeRecursively();
    QDir(assets + "/logpic").removeRecursively();
    WriteHall(assets + "/hall");

    const QByteArray banner = art::EncodeGif(art::DrawBanner(kProductName));
    MakeDir(assets + "/hall/LogPic");
    MakeDir(assets + "/logpic");
    SaveBytes(banner, assets + "/hall/LogPic/" + kBannerFile);
    SaveBytes(banner, assets + "/logpic/" + kBannerFile);
    return failed ? 1 : 0;
}
