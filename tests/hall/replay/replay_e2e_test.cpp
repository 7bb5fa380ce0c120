// End to end: a finished game's record in the stand-in centre's record folder, fetched for its
// player over HTTP by the hall's records fetch into the replay player's folder, then listed
// and played back to its result by the player's window.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "formats/dice_record.h"
#include "games/replay/record_list.h"
#include "games/replay/replay_window.h"
#include "hall/replay/logic/record_fetch.h"
#include "tests/support/centre_process.h"

namespace hall::replay {
namespace {

TEST(ReplayEndToEnd, AFinishedGamesRecordIsFetchedByItsPlayerAndPlayedBack) {
    test_support::CentreProcess centre;
    ASSERT_TRUE(centre.start(QStringLiteral(CENTRE_PROGRAM), QStringLiteral(ASSETS_DIR)))
        << centre.errorText().toStdString();
    dice_record::Record record;
    record.gameId = 31;
    record.gameNumber = 1;
    record.table = 0;
    record.stake = 100;
    record.players = {{0, 100000, "阿拉小弟"}, {1, 100001, "蓝色海洋"}, {2, 100005, "小明"}};
    record.rolls = {{0, 1, {6, 5}, false}, {1, 1, {2, 2}, false}, {2, 1, {1, 3}, true}};
    record.results = {{200, true, false}, {-100, false, false}, {-100, false, false}};
    // Where the table games put it: one copy per player.
    ASSERT_TRUE(dice_record::Store(centre.dataDir().toStdString() + "/records", record));

    QTemporaryDir hall;
    const ReplayGame player{QStringLiteral("斗地主"), QStringLiteral("games\\ddz"), 1001,
                            QStringLiteral("dice-replay"), 1};
    const QString target = RecordTargetFolder(hall.path() + "/", player, 100000, 1);
    const auto wrong = FetchGameRecords(centre.webBase(), 1, {100000, "player0", "nope"}, target);
    EXPECT_EQ(wrong.status, RecordFetchStatus::kRefused);
    const auto fetched =
        FetchGameRecords(centre.webBase(), 1, {100000, "player0", "Play2026ok"}, target);
    ASSERT_EQ(fetched.status, RecordFetchStatus::kDone);
    EXPECT_EQ(fetched.newFiles, 1);
    EXPECT_EQ(
        FetchGameRecords(centre.webBase(), 1, {100000, "player0", "Play2026ok"}, target).newFiles,
        0);  // nothing new the second time

    dice_replay::ReplayWindow window(
        dice_replay::RecordsFolderOf((hall.path() + "/games/ddz").toStdString()));
    ASSERT_NE(window.steps(), nullptr);
    EXPECT_EQ(window.steps()->record(), record);
    window.setPlayInterval(1);
    for (auto* button : window.findChildren<QPushButton*>())
        if (button->accessibleName() == QStringLiteral("播放"))
            QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.steps()->resultShown(); }, 3000));
}

}  // namespace
}  // namespace hall::replay
