// The table page drawn into images (which layer shows where) and driven by mouse and keyboard.
#include "hall/room/ui/table_page.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "tests/hall/room/table_room_fixture.h"

namespace hall::room {
namespace {

using testing::kOwnNumber;
using testing::kStaffNumber;
using testing::OpenRoom;
using testing::Seat;

// The page's own background colour, expected wherever no picture is drawn.
const QColor kBackground(0x0A, 0x47, 0x42);
// Colour of the table pictures' top ten rows; it is their top-left pixel, so it must not show.
const QColor kKey(0, 0, 255);
const QColor kFree(200, 100, 0), kPlaying(0, 150, 200), kLock(250, 250, 0), kHand(255, 128, 192);
const QColor kFace1(10, 200, 10), kFace2(120, 0, 120);

// Seat spots of a four-seat table: top, right, bottom, left (faces, names below, hands beside).
const char kTablePos[] =
    "[4]\r\n"
    "rcPosleft0=59\r\nrcPostop0=2\r\nrcTextleft0=45\r\nrcTexttop0=35\r\nrcHandleft0="
    "93\r\nrcHandtop0=9\r\n"
    "rcPosleft1=114\r\nrcPostop1=44\r\nrcTextleft1=90\r\nrcTexttop1=77\r\nrcHandleft1="
    "100\r\nrcHandtop1=51\r\n"
    "rcPosleft2=59\r\nrcPostop2=86\r\nrcTextleft2=45\r\nrcTexttop2=119\r\nrcHandleft2="
    "93\r\nrcHandtop2=93\r\n"
    "rcPosleft3=4\r\nrcPostop3=44\r\nrcTextleft3=0\r\nrcTexttop3=77\r\nrcHandleft3="
    "38\r\nrcHandtop3=51\r\n";

// Plain pictures in the hall's folder layout: a table picture whose top ten rows are its
// transparent colour (the top-left pixel), the others with a magenta corner.
void WritePictures(const QString& folder) {
    QDir(folder).mkpath("TabBack");
    // Fills the whole image, then paints its first cornerRows rows in the corner colour, so the
    // top-left pixel always holds that colour.
    auto save = [&](QSize size, QColor fill, QColor corner, int cornerRows, const char* name) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(fill);
        for (int y = 0; y < cornerRows; ++y)
            for (int x = 0; x < size.width(); ++x) image.setPixelColor(x, y, corner);
        ASSERT_TRUE(image.save(folder + "/TabBack/" + name, "BMP")) << name;
    };
    const QColor magenta(255, 0, 255);
    // Both four-seat table pictures are 132×132: "4-1" in kFree, which the free-table cases
    // expect, and "4-2" in kPlaying, which the all-playing cases expect.
    save({132, 132}, kFree, kKey, 10, "4-1.bmp");
    save({132, 132}, kPlaying, kKey, 10, "4-2.bmp");
    // The lock, hand and two face pictures get one magenta row each, at their own sizes.
    save({11, 12}, kLock, magenta, 1, "h1.bmp");
    save({12, 18}, kHand, magenta, 1, "h0.bmp");
    save({32, 32}, kFace1, magenta, 1, "r0.bmp");
    save({32, 32}, kFace2, magenta, 1, "r1.bmp");
    QFile ini(folder + "/tablepos.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(kTablePos);
}

// Records seat clicks, own-seat clicks and ready presses in order, so tests can compare whole
// sequences; user commands are ignored.
struct FakeActions : RoomActions {
    std::vector<std::pair<int, int>> seats, ownSeats;
    int ready = 0;
    void seatClicked(int table, int seat) override { seats.emplace_back(table, seat); }
    void ownSeatClicked(int table, int seat) override { ownSeats.emplace_back(table, seat); }
    void readyPressed() override { ++ready; }
    void userCommand(UserCommand, int32_t) override {}
};

class TablePageTest : public ::testing::Test {
  protected:
    // Every test starts from a kind-0 room of 50 tables, with the pictures and tablepos.ini in the
    // temporary folder.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        WritePictures(dir_.path());
        OpenRoom(model_, 0, 50);
    }

    // A page of three columns over the model, shown offscreen.
    TablePage& page() {
        // The page is built lazily, on the first call, so a test can arrange the model before
        // construction.
        if (!page_) {
            TablePageConfig config;
            config.pictureFolder = dir_.path();
            config.tablePosPath = dir_.path() + "/tablepos.ini";
            config.webBase = "http://127.0.0.1:8080";
            // Only game 7 reports 4 seats; every other game reports 0.
            config.seatsPerTable = [](int game) { return game == 7 ? 4 : 0; };
            config.clock = [this] { return now_; };
            // Message boxes and notices are only recorded, and the notice responder returns
            // Rejected, so no dialog blocks the test.
            config.messageBox = [this](const QString& text) { boxes_ << text; };
            config.notices.responder = [this](const NoticeOptions& options) {
                notices_.push_back(options);
                return int(QDialog::Rejected);
            };
            page_ = std::make_unique<TablePage>(model_, actions_, config);
            // The scroll bar's width is added so the viewport is 470 pixels wide, which gives
            // three 150-pixel columns and a 400-pixel-high page.
            page_->resize(470 + page_->verticalScrollBar()->sizeHint().width(), 400);
            page_->show();
        }
        return *page_;
    }

    QImage render() {
        QImage image(page().viewport()->size(), QImage::Format_RGB32);
        QPainter painter(&image);
        // Paints the viewport's whole area through paintArea straight into an image, so pixels can
        // be read without a screen.
        page().paintArea(painter, image.rect());
        return image;
    }

    // Pixels of `image` inside `area` within a small distance of `colour`.
    static int CountNear(const QImage& image, const QRect& area, const QColor& colour) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                        std::abs(c.blue() - colour.blue()) <
                    60)
                    ++count;
            }
        return count;
    }

    QTemporaryDir dir_;
    RoomModel model_;
    FakeActions actions_;
    int64_t now_ = 10000;
    QStringList boxes_;
    std::vector<NoticeOptions> notices_;
    std::unique_ptr<TablePage> page_;
};

// Table 0's cell is at the page's top-left; points are in its coordinates.
TEST_F(TablePageTest, LayersShowWhereTheyBelong) {
    // Spots in table 0's cell: tableSpot on the table picture below its key rows, keySpot inside
    // those key rows, lockSpot where the lock sits, handSpot inside seat 0's hand, faceSpot inside
    // seat 0's face, frameSpot on the cell's left edge.
    const QPoint tableSpot(20, 110), keySpot(20, 5), lockSpot(79, 60), handSpot(98, 15),
        faceSpot(70, 15), frameSpot(0, 75);
    struct Case {
        const char* what;
        int kind;
        int32_t own;
        std::function<void(RoomModel&)> arrange;
        QPoint at;
        QColor expected;
    } cases[] = {
        {"free table", 0, kOwnNumber, [](RoomModel&) {}, tableSpot, kFree},
        {"table colour is transparent", 0, kOwnNumber, [](RoomModel&) {}, keySpot, kBackground},
        {"all seated players playing", 0, kOwnNumber,
         [](RoomModel& m) {
             Seat(m, 0, 0, 1, SeatState::kPlaying);
             Seat(m, 0, 2, 2, SeatState::kPlaying);
         },
         tableSpot, kPlaying},
        {"one player not yet playing", 0, kOwnNumber,
         [](RoomModel& m) {
             Seat(m, 0, 0, 1, SeatState::kPlaying);
             Seat(m, 0, 2, 2, SeatState::kSeated);
         },
         tableSpot, kFree},
        {"password", 0, kOwnNumber, [](RoomModel& m) { m.tables[0].password = "x"; }, lockSpot,
         kLock},
        {"password of a playing table", 0, kOwnNumber,
         [](RoomModel& m) {
             m.tables[0].password = "x";
             Seat(m, 0, 0, 1, SeatState::kPlaying);
         },
         lockSpot, kPlaying},
        {"no password", 0, kOwnNumber, [](RoomModel&) {}, lockSpot, kFree},
        {"ready: hand", 0, kOwnNumber, [](RoomModel& m) { Seat(m, 0, 0, 1, SeatState::kReady); },
         handSpot, kHand},
        {"seated: no hand", 0, kOwnNumber,
         [](RoomModel& m) { Seat(m, 0, 0, 1, SeatState::kSeated); }, handSpot, kFree},
        {"face 1 is r0", 0, kOwnNumber,
         [](RoomModel& m) { Seat(m, 0, 0, 1, SeatState::kSeated, 1); }, faceSpot, kFace1},
        {"face 2 is r1", 0, kOwnNumber,
         [](RoomModel& m) { Seat(m, 0, 0, 1, SeatState::kSeated, 2); }, faceSpot, kFace2},
        {"automatic seating hides faces", 5, kOwnNumber,
         [](RoomModel& m) { Seat(m, 0, 0, 1, SeatState::kSeated, 2); }, faceSpot, kFace1},
        {"automatic seating, staff", 5, kStaffNumber,
         [](RoomModel& m) { Seat(m, 0, 0, 1, SeatState::kSeated, 2); }, faceSpot, kFace2},
        {"own table framed", 0, kOwnNumber,
         [](RoomModel& m) { Seat(m, 0, 3, kOwnNumber, SeatState::kSeated); }, frameSpot, Qt::white},
        {"no frame with automatic seating", 5, kOwnNumber,
         [](RoomModel& m) { Seat(m, 0, 3, kOwnNumber, SeatState::kSeated); }, frameSpot,
         kBackground},
        {"match room draws nothing", 2, kOwnNumber,
         [](RoomModel& m) { Seat(m, 0, 0, 1, SeatState::kReady); }, handSpot, kBackground},
    };
    for (const Case& c : cases) {
        // The page is created once, on the first case, and the model is reopened for each case;
        // roomOpened() makes the page take up the new room.
        OpenRoom(model_, c.kind, 50, c.own);
        c.arrange(model_);
        page().roomOpened();
        EXPECT_EQ(render().pixelColor(c.at), c.expected) << c.what;
    }
}

TEST_F(TablePageTest, MatchRoomShowsOnlyTheBackground) {
    // A kind-3 room with a playing seat and the own seat still yields only background, checked on
    // every pixel.
    OpenRoom(model_, 3, 50);
    Seat(model_, 0, 0, 1, SeatState::kPlaying);
    Seat(model_, 4, 1, kOwnNumber, SeatState::kSeated);
    page().roomOpened();
    const QImage image = render();
    EXPECT_EQ(CountNear(image, image.rect(), kBackground), image.width() * image.height());
}

// Names over a black shadow: a friend in red, a multicolour name in its cycle of colours.
TEST_F(TablePageTest, NamesInTheirColours) {
    model_.own.vip = 4;
    // 555 is a friend, and the own user is seated at seat 2 of the same table with a longer name.
    model_.addFriend(555);
    Seat(model_, 0, 0, 555, SeatState::kSeated);
    model_.tables[0].seats[0].nickname = "WMWM";
    Seat(model_, 0, 2, kOwnNumber, SeatState::kSeated);
    model_.tables[0].seats[2].nickname = "WMWMWMWM";
    page().roomOpened();
    const QImage image = render();
    // Boxes around seats 0 and 2's name spots (45,35 and 45,119), widened a pixel to take the
    // shadow in.
    const QRect friendName(44, 34, 62, 14), ownName(43, 118, 63, 14);
    EXPECT_GT(CountNear(image, friendName, QColor(255, 0, 0)), 3);
    EXPECT_GT(CountNear(image, friendName, Qt::black), 3);
    // The own name has no red; it must show each of the four colours below instead.
    EXPECT_EQ(CountNear(image, ownName, QColor(255, 0, 0)), 0);
    for (QColor colour : {QColor(0xF0, 0x78, 0x9B), QColor(0xAA, 0x7D, 0xF0),
                          QColor(0x1E, 0xC8, 0x1E), QColor(0xE6, 0xD7, 0x28)})
        EXPECT_GT(CountNear(image, ownName, colour), 2) << colour.name().toStdString();
}

TEST_F(TablePageTest, KeyboardChoosesAndTakesASeat) {
    Seat(model_, 3, 3, 555, SeatState::kSeated);
    TablePage& p = page();
    p.setFocus();
    ASSERT_EQ(p.grid().columns(), 3);
    // Right walks through the seats of table 0; after seat 3 the fourth press moves on to seat 0
    // of table 1.
    QTest::keyClick(&p, Qt::Key_Right);
    EXPECT_EQ(std::pair(p.focusedTable(), p.focusedSeat()), std::pair(0, 1));
    for (int i = 0; i < 3; ++i) QTest::keyClick(&p, Qt::Key_Right);
    EXPECT_EQ(std::pair(p.focusedTable(), p.focusedSeat()), std::pair(1, 0));
    // Down moves one row: three columns, so table 1 becomes table 4, keeping seat 0.
    QTest::keyClick(&p, Qt::Key_Down);
    EXPECT_EQ(std::pair(p.focusedTable(), p.focusedSeat()), std::pair(4, 0));
    // The description counts tables from one, so table index 4 reads 第5桌.
    EXPECT_TRUE(p.accessibleDescription().contains(QStringLiteral("第5桌")))
        << p.accessibleDescription().toStdString();
    // Return on free seat (4, 0) sends the first seat click.
    QTest::keyClick(&p, Qt::Key_Return);
    // Left from seat 0 wraps back to the last seat of the previous table: (3, 3), where 555 sits.
    QTest::keyClick(&p, Qt::Key_Left);
    EXPECT_EQ(std::pair(p.focusedTable(), p.focusedSeat()), std::pair(3, 3));
    EXPECT_TRUE(p.accessibleDescription().contains("P555"));
    QTest::keyClick(&p, Qt::Key_Enter);  // occupied: nothing
    // Up from (3, 3) goes to (0, 3), and its Return sends the second click.
    QTest::keyClick(&p, Qt::Key_Up);
    QTest::keyClick(&p, Qt::Key_Return);
    EXPECT_EQ(actions_.seats, (std::vector<std::pair<int, int>>{{4, 0}, {0, 3}}));

    QSignalSpy menu(&p, &TablePage::seatMenuRequested);
    // Down from (0, 3) returns to 555's seat on table 3; the Menu key asks for that user's menu.
    QTest::keyClick(&p, Qt::Key_Down);
    QTest::keyClick(&p, Qt::Key_Menu);
    ASSERT_EQ(menu.size(), 1);
    EXPECT_EQ(menu[0][0].value<int32_t>(), 555);
}

TEST_F(TablePageTest, KeysAndWheelScrollByRows) {
    TablePage& p = page();
    p.setFocus();
    // PageDown scrolls one 150-pixel row and moves the focus onto a table still in view.
    QTest::keyClick(&p, Qt::Key_PageDown);
    EXPECT_EQ(p.grid().scroll(), 150);
    EXPECT_GE(p.focusedTable(), 3);  // the focus follows onto the page
    QTest::keyClick(&p, Qt::Key_End);
    EXPECT_EQ(p.grid().scroll(), p.grid().maxScroll());
    QTest::keyClick(&p, Qt::Key_Home);
    EXPECT_EQ(p.grid().scroll(), 0);
    QTest::keyClick(&p, Qt::Key_Up);  // top row: stays
    EXPECT_EQ(p.grid().scroll(), 0);

    // A -120 angle delta is one wheel notch towards the bottom, and it scrolls one row, as
    // PageDown does.
    QWheelEvent toward(QPointF(10, 10), p.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                       QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(p.viewport(), &toward);
    EXPECT_EQ(p.grid().scroll(), 150);
    // The scroll bar follows the grid's scroll.
    EXPECT_EQ(p.verticalScrollBar()->value(), 150);
}

TEST_F(TablePageTest, MouseClicksAndTheSeatMenu) {
    Seat(model_, 4, 1, 555, SeatState::kSeated);
    Seat(model_, 5, 0, kOwnNumber, SeatState::kSeated);
    TablePage& p = page();
    QSignalSpy menu(&p, &TablePage::seatMenuRequested);
    // With three 150-pixel columns, table 4 is row 1, column 1, and table 5 is row 1, column 2.
    const QPoint table4(150, 150), table5(300, 150);
    QTest::mouseClick(p.viewport(), Qt::LeftButton, {}, table4 + QPoint(65, 95));    // seat 2
    QTest::mouseClick(p.viewport(), Qt::LeftButton, {}, table4 + QPoint(120, 50));   // occupied
    QTest::mouseClick(p.viewport(), Qt::LeftButton, {}, table4 + QPoint(40, 40));    // no seat
    QTest::mouseClick(p.viewport(), Qt::LeftButton, {}, table5 + QPoint(70, 10));    // own seat
    QTest::mouseClick(p.viewport(), Qt::RightButton, {}, table4 + QPoint(65, 95));   // free
    QTest::mouseClick(p.viewport(), Qt::RightButton, {}, table4 + QPoint(120, 50));  // 555
    // Only the left click on free seat 2 became a seat click; the occupied seat and the spot on no
    // seat sent nothing.
    EXPECT_EQ(actions_.seats, (std::vector<std::pair<int, int>>{{4, 2}}));
    EXPECT_EQ(actions_.ownSeats, (std::vector<std::pair<int, int>>{{5, 0}}));
    ASSERT_EQ(menu.size(), 1);
    // The right click on the free seat asked for no menu; only the one on 555 did.
    EXPECT_EQ(menu[0][0].value<int32_t>(), 555);
}

TEST_F(TablePageTest, ReadyButtonSitsOverTheOwnCell) {
    Seat(model_, 4, 0, kOwnNumber, SeatState::kSeated);
    TablePage& p = page();
    p.showReadyButton(4);
    QPushButton* ready = p.readyButton();
    EXPECT_TRUE(ready->isVisible());
    // The button is 40×20 at (55, 130) inside table 4's cell, which starts at (150, 150).
    EXPECT_EQ(ready->geometry(), QRect(150 + 55, 150 + 130, 40, 20));
    EXPECT_FALSE(ready->accessibleName().isEmpty());
    ready->click();
    EXPECT_EQ(actions_.ready, 1);
    QTest::keyClick(&p, Qt::Key_PageDown);  // it moves with the cell
    // After PageDown the cell is 150 pixels higher, and the button moves with it.
    EXPECT_EQ(ready->geometry(), QRect(150 + 55, 130, 40, 20));
    p.hideReadyButton();
    EXPECT_FALSE(ready->isVisible());
}

TEST_F(TablePageTest, SeatSearchHighlightsThenAsksForTheSeat) {
    // Table 7 has all four seats taken, and tables 0..6 each have a playing seat 0, so the search
    // passes over the first eight tables.
    for (int s = 0; s < 4; ++s) Seat(model_, 7, s, 900 + s, SeatState::kSeated);
    for (int t = 0; t < 7; ++t) Seat(model_, t, 0, 800 + t, SeatState::kPlaying);
    TablePage& p = page();
    p.findSeat();
    // The found table is 8; its row 2 is scrolled to the top, so the scroll is 300.
    EXPECT_EQ(p.seatSearch().table(), 8);
    EXPECT_EQ(p.grid().scroll(), 2 * 150);  // its row at the top
    // The highlight is a white 128-pixel square centred on the cell; x 75-64 is its left side.
    EXPECT_EQ(render().pixelColor(p.grid().cellRect(8).topLeft() + QPoint(75 - 64, 18)),
              Qt::white);  // the left side of the 128-pixel square
    // The seat request comes later, without a key press, so the test waits for it (up to 3
    // seconds).
    ASSERT_TRUE(QTest::qWaitFor([&] { return !actions_.seats.empty(); }, 3000));
    EXPECT_EQ(actions_.seats, (std::vector<std::pair<int, int>>{{8, 0}}));
    // The next search starts after the table just used.
    EXPECT_EQ(p.seatSearch().startTable(), 9);

    // Once tables 8..49 are playing too, no table has a free seat, and the search ends in one
    // message box.
    for (int t = 8; t < 50; ++t) Seat(model_, t, 0, 700 + t, SeatState::kPlaying);
    p.findSeat();
    EXPECT_EQ(boxes_, QStringList{QStringLiteral(" 无空座位！")});
}

TEST_F(TablePageTest, SeatSearchWithoutSilverShowsTheNotice) {
    // With no silver the search shows a notice and requests no seat.
    model_.own.silver = 0;
    TablePage& p = page();
    p.findSeat();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices_.empty(); }, 3000));
    const NoticeOptions& notice = notices_[0];
    EXPECT_EQ(
        notice.text,
        QStringLiteral("您的银子数无法达到此房间要求！\n\r请选择其它房间或点击 确定 获取银子。"));
    // The notice links to the page config's webBase, followed by the page path.
    EXPECT_EQ(notice.link, QStringLiteral("http://127.0.0.1:8080/gczedit.aspx"));
    EXPECT_EQ(notice.countdownSeconds, 10);
    EXPECT_TRUE(notice.cancel);
    EXPECT_FALSE(notice.compact);
    // It counts down from 10 seconds, has a cancel button, is not compact and uses icon 0.
    EXPECT_EQ(notice.icon, 0);
    EXPECT_TRUE(actions_.seats.empty());
}

}  // namespace
}  // namespace hall::room
