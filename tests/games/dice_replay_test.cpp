// The replay player: stepping and automatic playback over a record, the record list of its
// folder (only "<user>/<game>/<id>.dice", newest first), and the window refusing a damaged file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "formats/dice_record.h"
#include "formats/record_names.h"
#include "games/replay/record_list.h"
#include "games/replay/replay_steps.h"
#include "games/replay/replay_texts.h"
#include "games/replay/replay_window.h"

namespace dice_replay {
namespace {
namespace fs = std::filesystem;
using dice_record::Record;
using dice_record::Roll;

// Three players; seats 0 and 4 tie at 8 and roll off, seat 4 rolled for once by the server.
Record TieRecord(uint64_t id = 42) {
    // Rolls are listed in order. Seat 0 rolls 3+5=8, seat 2 rolls 1+2=3 and seat 4 rolls 4+4=8.
    // The tie is then played off with a second round marked 2, which seat 0 wins with 12 against
    // 2.
    Record r;
    r.gameId = id;
    r.gameNumber = 1;
    r.table = 2;
    r.started = 1765600000;
    r.stake = 50;
    r.players = {{0, 100001, "张三"}, {2, 100002, "李四"}, {4, 100003, "王五"}};
    r.rolls = {{0, 1, {3, 5}, false},
               {2, 1, {1, 2}, false},
               {4, 1, {4, 4}, true},
               {0, 2, {6, 6}, false},
               {4, 2, {1, 1}, false}};
    // Results follow the players' order: the winner takes 100 and each of the two losers pays the
    // stake of 50, so the total is zero.
    r.results = {{100, true, false}, {-50, false, false}, {-50, false, false}};
    return r;
}

// Position counts the rolls shown, from 0 to 5. currentPlayer and seats() are indexed by player
// order, not by seat number, so seat 4 is index 2.
TEST(ReplaySteps, StepsForwardAndBackShowingEachPlayersLatestRoll) {
    ReplaySteps steps(TieRecord());
    EXPECT_TRUE(steps.atStart());
    EXPECT_FALSE(steps.previous());
    EXPECT_FALSE(steps.currentRoll());
    EXPECT_EQ(steps.currentPlayer(), -1);
    for (const auto& view : steps.seats()) EXPECT_FALSE(view.latest);

    struct Expect {
        int position, player, seat0Total, seat4Total;
        bool result;
    };
    // -1: the seat has not rolled yet at that position.
    const Expect table[] = {{1, 0, 8, -1, false},
                            {2, 1, 8, -1, false},
                            {3, 2, 8, 8, false},
                            {4, 0, 12, 8, false},
                            {5, 2, 12, 2, true}};
    // Each step is checked against the table. At position 3, player index 2 (seat 4) shows 8; at
    // position 5 its roll-off 2 replaces that, and only the final position shows the result.
    for (const Expect& e : table) {
        ASSERT_TRUE(steps.next());
        SCOPED_TRACE(e.position);
        EXPECT_EQ(steps.position(), e.position);
        EXPECT_EQ(steps.currentPlayer(), e.player);
        const auto seats = steps.seats();
        EXPECT_EQ(seats[0].latest ? seats[0].latest->total() : -1, e.seat0Total);
        EXPECT_EQ(seats[2].latest ? seats[2].latest->total() : -1, e.seat4Total);
        EXPECT_EQ(steps.resultShown(), e.result);
    }
    // At the last roll, next returns false and the position stays at 5.
    EXPECT_FALSE(steps.next());
    EXPECT_EQ(steps.position(), 5);
    // Stepping back hides the result and restores each seat's latest roll as it stood at position
    // 4.
    ASSERT_TRUE(steps.previous());
    EXPECT_FALSE(steps.resultShown());
    EXPECT_EQ(steps.seats()[2].latest->total(), 8);  // back to seat 4's first roll
}

// A tick advances one roll only while playing, and playback stops by itself after the last roll.
TEST(ReplaySteps, PlaybackRunsToTheEndStopsAndRestartsFromTheBeginning) {
    ReplaySteps steps(TieRecord());
    Playback playback(steps);
    EXPECT_FALSE(playback.tick());  // not playing yet
    ASSERT_TRUE(playback.play());
    int shown = 0;
    while (playback.tick()) ++shown;
    // Five ticks for five rolls; the sixth tick returns false and ends playing.
    EXPECT_EQ(shown, 5);
    EXPECT_FALSE(playback.playing());
    EXPECT_TRUE(steps.atEnd());
    // Calling play at the end rewinds to position 0 before playing.
    ASSERT_TRUE(playback.play());  // from the end: again from the start
    EXPECT_TRUE(steps.atStart());
    playback.tick();
    playback.pause();
    // After pause, tick does not advance, so the position stays at 1.
    EXPECT_FALSE(playback.tick());
    EXPECT_EQ(steps.position(), 1);

    Record empty = TieRecord();
    empty.rolls.clear();
    ReplaySteps none(empty);
    Playback nothing(none);
    // A record without rolls has nothing to play, so play refuses.
    EXPECT_FALSE(nothing.play());
}

// The roll-off and server-rolled markers follow the total, and a player who left gets his own
// marker. kTruncated maps to the damaged-file message that the window shows below.
TEST(ReplayTexts, RollsResultsAndRefusals) {
    EXPECT_EQ(RollText(QStringLiteral("张三"), Roll{0, 1, {3, 4}, false}),
              QStringLiteral("张三 掷出 3 和 4，共 7 点"));
    EXPECT_EQ(RollText(QStringLiteral("王五"), Roll{4, 2, {1, 1}, true}),
              QStringLiteral("王五 掷出 1 和 1，共 2 点（加赛）（超时代掷）"));
    EXPECT_EQ(ResultText(QStringLiteral("张三"), {200, true, false}),
              QStringLiteral("张三：胜，+200 银子"));
    EXPECT_EQ(ResultText(QStringLiteral("李四"), {-100, false, true}),
              QStringLiteral("李四：负，-100 银子（中途离开）"));
    EXPECT_EQ(ReadErrorText(dice_record::ReadError::kTruncated),
              QStringLiteral("复盘文件已损坏，无法播放。"));
}

class RecordFolder : public ::testing::Test {
  protected:
    // The folder name carries the process id and the test name, so parallel runs and other tests
    // never share files. Removing it first clears whatever a crashed run left behind.
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("dice-replay-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    // Creates any missing parent folders and writes in binary mode, so the record bytes are kept
    // unchanged.
    void write(const fs::path& relative, const std::string& bytes) {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << bytes;
    }
    fs::path root_;
};

TEST_F(RecordFolder, ListsOnlyRecordsInUserAndGameFoldersNewestFirst) {
    const std::string bytes = dice_record::Write(TieRecord());
    // Four valid records spread over two users and two game folders.
    write("100001/1/42.dice", bytes);
    write("100001/1/7.dice", bytes);
    write("100001/3/1000.dice", bytes);
    write("100002/1/43.dice", bytes);
    // None of these is a record of the layout.
    for (const char* stray :
         {"100001/1/notes.txt", "100001/1/x1.dice", "100001/1/042.dice", "100001/1/.part.dice",
          "loose.dice", "abc/1/5.dice", "100001/01/5.dice", "100001/1/sub/6.dice"})
        write(stray, bytes);
    // A second user folder that is only a symlink to 100001; its three records must not be listed
    // again.
    fs::create_directory_symlink(root_ / "100001", root_ / "100009");

    const auto list = ListRecords(root_);
    std::vector<uint64_t> ids;
    for (const auto& entry : list) ids.push_back(entry.gameId);
    // Records are sorted by game id, largest first, across users and game folders; none of the
    // strays or the symlinked folder is listed.
    EXPECT_EQ(ids, (std::vector<uint64_t>{1000, 43, 42, 7}));
    EXPECT_EQ(list[0].user, 100001);
    EXPECT_EQ(list[0].gameNumber, 3);
    // A missing folder yields an empty list rather than an error.
    EXPECT_TRUE(ListRecords(root_ / "missing").empty());
}

TEST_F(RecordFolder, WindowPlaysARecordAndRefusesADamagedOne) {
    const std::string bytes = dice_record::Write(TieRecord());
    write("100001/1/42.dice", bytes);
    // 41.dice is the same record cut short by three bytes; 42 is the larger id, so it is the
    // record that opens.
    write("100001/1/41.dice", bytes.substr(0, bytes.size() - 3));
    ReplayWindow window(root_);
    ASSERT_NE(window.steps(), nullptr);  // the newest record opens first
    EXPECT_EQ(window.steps()->record(), TieRecord());

    // Finds a button by its accessible name, or returns null if none has that name.
    auto button = [&](const QString& name) {
        for (auto* b : window.findChildren<QPushButton*>())
            if (b->accessibleName() == name) return b;
        return static_cast<QPushButton*>(nullptr);
    };
    for (const char* name : {"上一步", "下一步", "播放", "暂停"})
        ASSERT_NE(button(QString::fromUtf8(name)), nullptr) << name;
    // At position 0 there is no previous step.
    EXPECT_FALSE(button(QStringLiteral("上一步"))->isEnabled());
    QTest::mouseClick(button(QStringLiteral("下一步")), Qt::LeftButton);
    EXPECT_EQ(window.steps()->position(), 1);
    // The arrows step wherever the focus is, the record list included.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget* list = window.findChild<QListWidget*>();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Right);
    EXPECT_EQ(window.steps()->position(), 2);
    QTest::keyClick(list, Qt::Key_Left);
    EXPECT_EQ(window.steps()->position(), 1);

    // A one-millisecond interval lets playback reach the end quickly; pressing Space on the list
    // starts it.
    window.setPlayInterval(1);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(button(QStringLiteral("暂停"))->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.steps()->atEnd(); }, 2000));
    // Once playback is at the end, the next-step button is disabled.
    EXPECT_FALSE(button(QStringLiteral("下一步"))->isEnabled());

    // Opening the damaged file fails, drops the open record and shows the read-error text checked
    // earlier.
    EXPECT_FALSE(window.open(root_ / "100001/1/41.dice"));
    EXPECT_EQ(window.steps(), nullptr);
    EXPECT_EQ(window.statusText(), QStringLiteral("复盘文件已损坏，无法播放。"));
}

// Only plain decimal numbers name folders and files: no sign, space, leading zero, hex, decimal
// point, path part or too many digits. RecordFileName produces exactly the name that RecordFileId
// reads back.
TEST(RecordNames, OnlyPlainNumbersNameFoldersAndFiles) {
    EXPECT_EQ(dice_record::FolderNumber("100001"), 100001);
    for (const char* bad : {"", "0", "0x1", "-1", "01", "1.5", "1234567890", " 1", ".."})
        EXPECT_FALSE(dice_record::FolderNumber(bad)) << bad;
    EXPECT_EQ(dice_record::RecordFileId("9001.dice"), 9001u);
    EXPECT_EQ(dice_record::RecordFileName(9001), "9001.dice");
    for (const char* bad : {".dice", "9001.DICE", "9001.dice.part", "../1.dice", "+1.dice",
                            "12345678901234567890.dice", "1 .dice"})
        EXPECT_FALSE(dice_record::RecordFileId(bad)) << bad;
}

}  // namespace
}  // namespace dice_replay

// Offscreen is the default unless the environment picks a platform. QApplication is built before
// any widget and before gtest reads the arguments.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
