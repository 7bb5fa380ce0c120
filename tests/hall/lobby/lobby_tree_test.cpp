// The lobby tree: keys, labels, pictures, and the count refresh with its edge cases.
#include <gtest/gtest.h>

#include "hall/lobby/logic/lobby_tree_model.h"
#include "tests/hall/lobby/lobby_fixtures.h"

namespace hall::lobby {
namespace {

struct Shown {
    int key;
    QString label;
    int picture;
    int depth;
    bool operator==(const Shown&) const = default;
};
void PrintTo(const Shown& s, std::ostream* os) {
    *os << "{" << s.key << ", " << s.label.toStdString() << ", " << s.picture << ", " << s.depth
        << "}";
}

// The tree in display order (depth first).
std::vector<Shown> Walk(const LobbyTreeModel& model) {
    std::vector<Shown> out;
    std::function<void(int, int)> visit = [&](int n, int depth) {
        const TreeNode& node = model.nodes()[size_t(n)];
        out.push_back({node.key, node.label, node.picture, depth});
        for (int c : node.children) visit(c, depth + 1);
    };
    if (model.loaded()) visit(0, 0);
    return out;
}

class LobbyTreeTest : public ::testing::Test {
  protected:
    void load(gamelist::GameList list) {
        catalogue.setList(std::move(list));
        model.build();
    }
    QString labelOf(int key) const {
        const auto found = model.nodesWithKey(key);
        return found.empty() ? QString() : model.nodes()[size_t(found.front())].label;
    }
    GameCatalogue catalogue;
    LobbyTreeModel model{catalogue};
};

TEST_F(LobbyTreeTest, BuildsKeysLabelsAndPictures) {
    load(testing::SmallList());
    const std::vector<Shown> expected = {
        {0, "游戏大厅 (0)", 0, 0},
        {1, "棋类", 1, 1},
        {1004, "跳棋 (0)", 5, 2},
        {4000501, "休闲场 (0)", 3, 3},
        {4000502, "高手场 (0)", 3, 3},
        {2003, "帮助 ", 2, 2},  // the trailing space of a program until the first refresh
        {2, "牌类", 1, 1},
        {1007, "升级 (0)", 6, 2},
        {7000103, "新手场 (0)", 3, 3},
        {2009, "服务中心 ", 2, 2},
    };
    EXPECT_EQ(Walk(model), expected);  // the room of server 6 (no record) shows nowhere
}

TEST_F(LobbyTreeTest, NoCategoriesGivesARootOnly) {
    gamelist::GameList list = testing::SmallList();
    list.categories = {{0, "大厅"}};
    load(list);
    EXPECT_EQ(Walk(model), (std::vector<Shown>{{0, "大厅 (0)", 0, 0}}));
}

TEST_F(LobbyTreeTest, RefreshCountsEveryPlayerOnce) {
    load(testing::SmallList());
    model.refreshCounts({
        {4, 5, 1, 10},
        {4, 5, 1, 2},  // a second entry of the same room adds up
        {4, 5, 2, 3},
        {4, 5, 77, 4},  // a room the list does not hold: the game's, no room's
        {4, 6, 1, 5},   // the room without a server record: the game's
        {7, 1, 3, 6},
        {99, 1, 1, 7},  // a game the list does not hold: the root's only
    });
    EXPECT_EQ(labelOf(4000501), "休闲场 (12)");
    EXPECT_EQ(labelOf(4000502), "高手场 (3)");
    EXPECT_EQ(labelOf(1004), "跳棋 (24)");
    EXPECT_EQ(labelOf(1007), "升级 (6)");
    EXPECT_EQ(labelOf(0), "游戏大厅 (37)");
    EXPECT_EQ(labelOf(1), "棋类");  // category labels stay bare; their counts are kept
    EXPECT_EQ(catalogue.categories()[1].count, 24);
    EXPECT_EQ(labelOf(2003), "帮助");  // the trailing space is gone
    EXPECT_EQ(labelOf(2009), "服务中心");

    // A second refresh replaces the counts rather than adding to them.
    model.refreshCounts({{4, 5, 2, 1}});
    EXPECT_EQ(labelOf(4000501), "休闲场 (0)");
    EXPECT_EQ(labelOf(1004), "跳棋 (1)");
    EXPECT_EQ(labelOf(0), "游戏大厅 (1)");
}

// Two category records with one id both show that id's games; their players count once.
TEST_F(LobbyTreeTest, DuplicateCategoriesShowTheSameGamesAndCountOnce) {
    gamelist::GameList list = testing::SmallList();
    list.categories.push_back({1, "棋类二"});
    load(list);
    EXPECT_EQ(model.nodesWithKey(1004).size(), 2u);
    EXPECT_EQ(model.nodesWithKey(4000501).size(), 2u);
    model.refreshCounts({{4, 5, 1, 10}, {7, 1, 3, 1}});
    for (int n : model.nodesWithKey(4000501))
        EXPECT_EQ(model.nodes()[size_t(n)].label, "休闲场 (10)");
    for (int n : model.nodesWithKey(1004)) EXPECT_EQ(model.nodes()[size_t(n)].label, "跳棋 (10)");
    EXPECT_EQ(labelOf(0), "游戏大厅 (11)");
    EXPECT_EQ(catalogue.categories()[3].count, 10);
}

TEST_F(LobbyTreeTest, SingleRoomCountAndCurrentRoomPicture) {
    load(testing::SmallList());
    model.refreshCounts({{4, 5, 1, 10}, {4, 5, 2, 3}, {7, 1, 3, 1}});
    std::vector<int> changed;
    model.setObserver({nullptr, [&](int n) { changed.push_back(n); }});

    model.setRoomCount(4, 5, 1, 40, 11);
    EXPECT_EQ(labelOf(4000501), "休闲场 (11)");
    EXPECT_EQ(labelOf(1004), "跳棋 (14)");
    EXPECT_EQ(labelOf(0), "游戏大厅 (40)");
    EXPECT_EQ(labelOf(7000103), "新手场 (1)");  // another game's rooms stay as they are
    EXPECT_EQ(changed.size(), 3u);

    auto pictureOf = [&](int key) {
        return model.nodes()[size_t(model.nodesWithKey(key)[0])].picture;
    };
    model.markCurrentRoom(4000502);
    EXPECT_EQ(pictureOf(4000502), kCurrentRoomPicture);
    EXPECT_EQ(pictureOf(4000501), kRoomPicture);
    model.markCurrentRoom(7000103);
    EXPECT_EQ(pictureOf(4000502), kRoomPicture);
    EXPECT_EQ(pictureOf(7000103), kCurrentRoomPicture);
    model.markCurrentRoom(0);
    EXPECT_EQ(pictureOf(7000103), kRoomPicture);
}

TEST(TreeKeys, EncodeAndDecode) {
    EXPECT_EQ(RoomKey(4, 5, 1), 4000501);
    EXPECT_EQ(DecodeRoomKey(255009999), (RoomAddress{255, 99, 99}));
    EXPECT_EQ(KindOfKey(0), NodeKind::Root);
    EXPECT_EQ(KindOfKey(99), NodeKind::Category);
    EXPECT_EQ(KindOfKey(1255), NodeKind::Game);
    EXPECT_EQ(KindOfKey(2255), NodeKind::Program);
    EXPECT_EQ(KindOfKey(1000000), NodeKind::Room);
}

}  // namespace
}  // namespace hall::lobby
