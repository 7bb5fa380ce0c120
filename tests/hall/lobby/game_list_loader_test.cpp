// Loading the game list: from the current folder, fetched when missing, refused when damaged.
#include "hall/lobby/logic/game_list_loader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "hall/lobby/logic/tree_pictures.h"
#include "tests/hall/lobby/lobby_fixtures.h"

namespace hall::lobby {
namespace {

// An ASSERT_ inside a void helper ends only the helper, not the test that called it.
void WriteFile(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), qint64(bytes.size()));
}

TEST(GameListLoader, FetchesAMissingFileByNameThenReadsIt) {
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    QStringList fetched;
    // Records the URL and the local path it is asked for, then writes a valid list there so the
    // loader can read it next.
    FetchByName fetch = [&](const QString& url, const QString& local) {
        fetched << url << local;
        WriteFile(local, gamelist::WriteGameList(testing::SmallList()));
        return true;
    };
    GameCatalogue catalogue;
    EXPECT_TRUE(LoadGameList(folder, "XMLINIT.CFG", "http://dl:8080", fetch, catalogue).ok);
    // The URL is the download base plus /downexe/ plus the file name; the local path is the folder
    // plus the name.
    EXPECT_EQ(fetched, (QStringList{"http://dl:8080/downexe/XMLINIT.CFG", folder + "XMLINIT.CFG"}));
    EXPECT_EQ(catalogue.list(), testing::SmallList());
    EXPECT_EQ(catalogue.categories()[2].name, "牌类");
    // Server 1 of game 7, room 2 of server 5, and game 7 at position 1, all taken from SmallList.
    EXPECT_EQ(catalogue.serverOf(7, 1)->port, 5001);
    EXPECT_EQ(catalogue.roomOf(5, 2)->name, "高手场");
    EXPECT_EQ(catalogue.gamePosition(7), 1);

    // Present now: read without fetching.
    fetched.clear();
    // The file written by the first fetch is now present, so it is read without a second fetch.
    EXPECT_TRUE(LoadGameList(folder, "XMLINIT.CFG", "http://dl:8080", fetch, catalogue).ok);
    EXPECT_TRUE(fetched.isEmpty());
}

TEST(GameListLoader, RefusalsSayWhatIsWrongAndKeepTheOldList) {
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    const std::string good = gamelist::WriteGameList(testing::SmallList());
    // Three bytes short of a valid file; the error text names the section that is incomplete.
    WriteFile(folder + "short.cfg", good.substr(0, good.size() - 3));
    // A valid list followed by kMaxFileSize zero bytes, so its size alone is over the limit.
    WriteFile(folder + "huge.cfg", good + std::string(gamelist::kMaxFileSize, '\0'));
    struct Case {
        QString name;
        QString text;
    } cases[] = {
        {"", "找不到响应的下载文件"},
        {"short.cfg",
         "游戏列表文件short.cfg已损坏：文件不完整（rooms），请删除后重新登录游戏大厅！"},
        {"huge.cfg", "游戏列表文件huge.cfg已损坏：文件过大，请删除后重新登录游戏大厅！"},
        {"gone.cfg", "游戏列表文件gone.cfg已损坏：无法读取，请删除后重新登录游戏大厅！"},
    };
    GameCatalogue catalogue;
    catalogue.setList(testing::SmallList());
    int fetches = 0;
    // Counts each call, and the comma expression returns false after the increment.
    FetchByName failing = [&](const QString&, const QString&) { return ++fetches, false; };
    for (const Case& c : cases) {
        const GameListLoad load = LoadGameList(folder, c.name, "http://dl", failing, catalogue);
        EXPECT_FALSE(load.ok) << c.name.toStdString();
        EXPECT_EQ(load.error, c.text);
    }
    // The empty name is refused without a fetch, gone.cfg is fetched and the fetch fails, and the
    // two files present are read directly.
    EXPECT_EQ(fetches, 1);  // only the missing file with a name was fetched
    // None of the refusals replaced the list set before the loop.
    EXPECT_EQ(catalogue.list(), testing::SmallList());
}

}  // namespace
}  // namespace hall::lobby

namespace hall::lobby {
namespace {

TEST(TreePictures, GamePictureLiesBesideTheProgram) {
    struct Case {
        QString programPath, picture;
    } cases[] = {
        {"\\games\\checkers\\checkers.exe", "/hall/games/checkers/tcheckers.bmp"},
        {"\\Cards.v2.exe", "/hall/tCards.v2.bmp"},
        {"\\games\\noext", "/hall/games/tnoext.bmp"},
        {"", "/hall/t.bmp"},
    };
    // The picture sits in the program's folder under the hall root: 't', then the file name
    // without its last extension, then .bmp. So Cards.v2.exe gives tCards.v2.bmp, and an empty
    // path gives t.bmp at the root.
    for (const Case& c : cases) EXPECT_EQ(GameTreePicturePath("/hall/", c.programPath), c.picture);
    // Fixed pictures are numbered files in TreeItemBmp.
    EXPECT_EQ(FixedTreePicturePath("/hall/", 4), "/hall/TreeItemBmp/4.bmp");
}

}  // namespace
}  // namespace hall::lobby
