// The files the build generates: the game list as served, and the pictures and seat layout the
// hall is installed with.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QSettings>
#include <fstream>
#include <iterator>
#include <set>

#include "data/gamelist/gamelist_source.h"
#include "formats/gamelist_format.h"

namespace {

// A path set at compile time; it is also spliced directly into string literals below.
const QString kAssets = QStringLiteral(DATA_ASSETS_DIR);
const QString kHall = kAssets + "/hall";

// Reads the whole file in binary; a missing file gives an empty string rather than an error.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// A list that does not read records a failure and yields an empty GameList, so callers reach their
// own emptiness checks instead of crashing.
gamelist::GameList ServedList() {
    auto list = gamelist::ReadGameList(ReadFile(DATA_ASSETS_DIR "/downexe/XMLINIT.CFG"));
    EXPECT_TRUE(list);
    return list.value_or(gamelist::GameList{});
}

// The served file must read back equal to parsing gamelist.ini, so the generator and the reader
// agree on every field.
TEST(GeneratedGameList, ReadsBackAsItsSource) {
    std::string error;
    auto source = gamelist::ParseGameListSource(ReadFile(DATA_SOURCE_DIR "/gamelist.ini"), &error);
    ASSERT_TRUE(source) << error;
    EXPECT_EQ(ServedList(), *source);
}

TEST(GeneratedGameList, OffersWhatTheHallAndCentreNeed) {
    gamelist::GameList list = ServedList();
    ASSERT_FALSE(list.categories.empty());
    EXPECT_EQ(list.categories[0].name, "Morvala游戏中心");

    // The list must cover room kinds 0 to 5, seat counts 2, 3, 4 and 6, and all five program
    // kinds.
    std::set<int> kinds;
    for (const auto& r : list.rooms) kinds.insert(r.roomKind);
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5})) << "every room kind";

    std::set<int> seats;
    for (const auto& g : list.games) seats.insert(g.seatsPerTable);
    EXPECT_EQ(seats, (std::set<int>{2, 3, 4, 6}));

    std::map<int, int> serversPerGame;
    for (const auto& s : list.servers) {
        ++serversPerGame[s.gameId];
        EXPECT_EQ(s.ip, "127.0.0.1");
        EXPECT_EQ(s.port, 5000);
    }
    EXPECT_TRUE(std::any_of(serversPerGame.begin(), serversPerGame.end(), [](auto p) {
        return p.second >= 2;
    })) << "a game on two servers";

    std::set<int> programKinds;
    const gamelist::ProgramEntry* centre = nullptr;
    for (const auto& p : list.programs) {
        programKinds.insert(p.kind);
        if (p.id == 9) centre = &p;
    }
    EXPECT_EQ(programKinds, (std::set<int>{1, 2, 3, 4, 5}));
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->kind, gamelist::kProgramServiceCentre);
    // The first two characters of the target are not compared; the rest must be \coffrex.
    EXPECT_EQ(centre->target.substr(2), "\\coffrex");

    // Every game must name an installer.
    for (const auto& g : list.games) EXPECT_FALSE(g.installer.empty()) << g.name;
}

// An expected picture: its path under the hall folder, its pixel size and the colour of its
// top-left pixel.
struct Picture {
    QString path;
    QSize size;
    QRgb key;  // colour of the top-left pixel, transparent when drawn; 0 = not checked
};

TEST(GeneratedPictures, HaveTheirSizesAndTransparentColours) {
    const QRgb blue = qRgb(0, 0, 255), red = qRgb(255, 0, 0), magenta = qRgb(255, 0, 255),
               white = qRgb(255, 255, 255);
    std::vector<Picture> pictures = {
        {"TabBack/1.bmp", {132, 132}, red},
        {"TabBack/2.bmp", {132, 132}, red},
        {"TabBack/h0.bmp", {12, 18}, magenta},
        {"TabBack/h1.bmp", {12, 18}, magenta},
    };
    // Table pictures for 1 to 6 seats in states 1 and 2, all keyed blue.
    for (int seats : {1, 2, 3, 4, 5, 6}) {
        for (int state : {1, 2})
            pictures.push_back(
                {QString("TabBack/%1-%2.bmp").arg(seats).arg(state), {132, 132}, blue});
    }
    for (int i = 0; i < 5; ++i)
        pictures.push_back({QString("TreeItemBmp/%1.bmp").arg(i), {16, 16}, white});

    for (const auto& p : pictures) {
        QImage img(kHall + "/" + p.path);
        ASSERT_FALSE(img.isNull()) << p.path.toStdString();
        EXPECT_EQ(img.size(), p.size) << p.path.toStdString();
        EXPECT_EQ(img.pixel(0, 0), p.key) << p.path.toStdString();
        // For paletted table pictures the key is the palette entry at the top-left index, so both
        // the format and that entry are checked.
        if (p.key == blue) {  // table pictures: the top-left pixel's palette index is the key
            EXPECT_EQ(img.format(), QImage::Format_Indexed8) << p.path.toStdString();
            EXPECT_EQ(img.color(img.pixelIndex(0, 0)), blue);
        }
    }
}

// Every seat count of the served game list has its table pictures and its layout section.
TEST(GeneratedPictures, EveryGameHasItsTablesAndLayout) {
    // Every seat count the served games use needs both table pictures and a group holding
    // rcPosleft0 in tablepos.ini.
    QSettings ini(kHall + "/tablepos.ini", QSettings::IniFormat);
    const gamelist::GameList list = ServedList();
    ASSERT_FALSE(list.games.empty());
    for (const auto& game : list.games) {
        const int seats = game.seatsPerTable;
        for (int state : {1, 2}) {
            const QString path = kHall + QString("/TabBack/%1-%2.bmp").arg(seats).arg(state);
            EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
        }
        EXPECT_TRUE(ini.contains(QString("%1/rcPosleft0").arg(seats))) << seats;
    }
}

// The picture list drops teal from the faces, the table cells magenta: a face holds neither, so
// both show the same whole square.
TEST(GeneratedPictures, FacesLookTheSameUnderBothTransparentColours) {
    const QRgb teal = qRgb(0, 128, 128), magenta = qRgb(255, 0, 255);
    // Faces r0 to r133 must be 32 by 32 and hold no teal or magenta pixel, compared after
    // conversion to RGB32.
    for (int i = 0; i < 134; ++i) {
        const QString path = kHall + QString("/TabBack/r%1.bmp").arg(i);
        const QImage img = QImage(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(img.size(), QSize(32, 32)) << path.toStdString();
        int keyed = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                keyed += img.pixel(x, y) == teal || img.pixel(x, y) == magenta;
        EXPECT_EQ(keyed, 0) << path.toStdString();
    }
}

TEST(GeneratedPictures, FacesAreAllDifferent) {
    std::set<QByteArray> seen;
    for (int i = 0; i < 134; ++i) {
        QImage img(kHall + QString("/TabBack/r%1.bmp").arg(i));
        // Converting to RGB32 makes equal pictures compare byte for byte whatever their stored
        // format; a failed insert means the face repeats another.
        img = img.convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(seen.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()),
                                           img.sizeInBytes()))
                        .second)
            << "face " << i << " repeats another";
    }
}

TEST(GeneratedPictures, EmoticonsAndBannerAreAnimatedGifs) {
    // The banner is checked in both folders it ships to, along with 54 emoticons on each of pages
    // a, b and c.
    QStringList gifs = {"LogPic/游戏中心.gif", "../logpic/游戏中心.gif"};
    for (char page : {'a', 'b', 'c'}) {
        for (int n = 0; n < 54; ++n) gifs << QString("Faces/%1%2.gif").arg(page).arg(n);
    }
    for (const QString& name : gifs) {
        QImageReader reader(kHall + "/" + name);
        EXPECT_EQ(reader.format(), "gif") << name.toStdString();
        // More than one frame shows the picture is animated; emoticons must also be 24 by 24.
        EXPECT_GT(reader.imageCount(), 1) << name.toStdString();
        QImage first = reader.read();
        ASSERT_FALSE(first.isNull()) << name.toStdString();
        if (name.startsWith("Faces")) EXPECT_EQ(first.size(), QSize(24, 24));
    }
}

// Seat spots must lie inside the 150 x 150 cell and faces must not cover each other; a 1-seat
// game reads four spots.
TEST(GeneratedTablePos, SeatsFitTheCellWithoutOverlapping) {
    // Group names are seat counts, and keys carry the seat index, as in rcPosleft2.
    QSettings ini(kHall + "/tablepos.ini", QSettings::IniFormat);
    const QRect cell(0, 0, 150, 150);
    for (int seats = 1; seats <= 6; ++seats) {
        ini.beginGroup(QString::number(seats));
        // A one-seat table still reads four spots.
        const int n = seats == 1 ? 4 : seats;
        std::vector<QRect> faces;
        for (int i = 0; i < n; ++i) {
            auto at = [&](const char* key) {
                QVariant v = ini.value(QString("%1%2").arg(key).arg(i));
                EXPECT_TRUE(v.isValid()) << seats << " seats: " << key << i;
                return v.toInt();
            };
            // The face is 32 by 32, the name 60 by 13 and the hand 12 by 18, each placed at its
            // keys' coordinates.
            QRect face(at("rcPosleft"), at("rcPostop"), 32, 32);
            QRect name(at("rcTextleft"), at("rcTexttop"), 60, 13);
            QRect hand(at("rcHandleft"), at("rcHandtop"), 12, 18);
            for (const QRect& r : {face, name, hand})
                EXPECT_TRUE(cell.contains(r)) << seats << " seats, seat " << i;
            // Each face is compared with the faces already placed; only faces are checked against
            // each other.
            for (const QRect& other : faces)
                EXPECT_FALSE(face.intersects(other)) << seats << " seats, seat " << i;
            faces.push_back(face);
        }
        // No spot may follow the last one, so a key for index n fails the layout.
        EXPECT_FALSE(ini.contains(QString("rcPosleft%1").arg(n))) << seats << " seats";
        ini.endGroup();
    }
}

}  // namespace
