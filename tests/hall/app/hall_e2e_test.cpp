// The hall's start-up, login and registration windows driven for real (offscreen) against the
// stand-in centre on free loopback ports.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "hall/app/ui/hall_runner.h"
#include "hall/frame/ui/main_frame.h"
#include "hall/frame/ui/title_bar.h"
#include "hall/lobby/logic/tree_keys.h"
#include "hall/lobby/ui/lobby_pane.h"
#include "hall/lobby/ui/lobby_tree_widget.h"
#include "hall/room/ui/room_pane.h"
#include "hall/room/ui/user_list_pane.h"
#include "hall/shell/logic/hall_defaults.h"
#include "platform/instance_lock.h"
#include "tests/support/centre_process.h"
#include "tests/support/spin.h"
#include "window_driver.h"

using hall::app::HallRunner;

namespace {

test_support::CentreProcess* g_centre = nullptr;

template <class T>
T* Child(QWidget* w, const char* name) {
    T* child = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

void TypeLogin(QWidget* dialog, const QString& account, const QString& password,
               bool remember = false) {
    Child<QComboBox>(dialog, "account")->setEditText(account);
    QLineEdit* pw = Child<QLineEdit>(dialog, "password");
    pw->clear();
    QTest::keyClicks(pw, password);
    Child<QCheckBox>(dialog, "remember")->setChecked(remember);
    Child<QPushButton>(dialog, "loginButton")->click();
}

void Click(QWidget* dialog, const char* button) { Child<QPushButton>(dialog, button)->click(); }

// Makes `folder` the current folder for the scope, as the hall's launcher does: installers
// install into the current folder.
struct InFolder {
    QString previous = QDir::currentPath();
    explicit InFolder(const QString& folder) { QDir::setCurrent(folder); }
    ~InFolder() { QDir::setCurrent(previous); }
};

// The tree item of the lobby with this key, or null.
QTreeWidgetItem* TreeItem(HallRunner& runner, int key) {
    hall::lobby::LobbyPane* pane = runner.lobbyPane();
    if (!pane) return nullptr;
    const auto nodes = pane->controller().model().nodesWithKey(key);
    return nodes.empty() ? nullptr : pane->tree()->itemForNode(nodes.front());
}

QString TreeLabel(HallRunner& runner, int key) {
    QTreeWidgetItem* item = TreeItem(runner, key);
    return item ? item->text(0) : QString();
}

void DoubleClick(HallRunner& runner, int key) {
    QTreeWidgetItem* item = TreeItem(runner, key);
    ASSERT_NE(item, nullptr) << key;
    emit runner.lobbyPane()->tree()->itemDoubleClicked(item, 0);
}

// Another player's hall in the same process: its own links and lobby controller, with the
// program launcher and the main frame answered by small stand-ins.
struct SecondHall : hall::lobby::FramePort, hall::lobby::ProgramPort, hall::lobby::LobbyView {
    SecondHall(const gamelist::GameList& list, const QString& webBase, int chatPort) {
        catalogue.setList(list);
        state.login.chatPort = chatPort;
        state.login.userNumber = 100001;
        state.login.accountName = QStringLiteral("lanzuan");
        state.login.password = QStringLiteral("Blue2026ok");
        controller = std::make_unique<hall::lobby::LobbyController>(
            session, state, catalogue, *this, *this, *this,
            hall::lobby::LobbySettings{webBase, QString()});
        controller->model().build();
    }
    ~SecondHall() override { session.Shutdown(); }
    // FramePort
    void enterRoomLayout(int, int, int, int) override { inRoom = true; }
    void setLobbyMode(int) override { inRoom = false; }
    void showPage(const QString&) override {}
    void addSystemLine(const QString&) override {}
    bool userSeated() const override { return false; }
    void showOwnSilver(int64_t) override {}
    // ProgramPort: the game is there and current.
    bool isInstalled(const gamelist::GameEntry&) const override { return true; }
    bool isCurrent(const gamelist::GameEntry&, const std::string&) const override { return true; }
    void offerInstall(const gamelist::GameEntry&, bool) override {}
    void offerUpdate(const gamelist::GameEntry&) override {}
    void openProgramEntry(const gamelist::ProgramEntry&) override {}
    void startGame(const hall::lobby::GameStart&) override {}
    void startServiceCentre(int) override {}
    // LobbyView
    void showMessage(const QString& text, hall::MessageIcon) override { messages << text; }
    void showNotice(const hall::lobby::LobbyNotice& notice) override { messages << notice.text; }
    void setConnecting(bool) override {}
    void selectKey(int) override {}

    net::NetSession session;
    hall::app::HallState state;
    hall::lobby::GameCatalogue catalogue;
    std::unique_ptr<hall::lobby::LobbyController> controller;
    bool inRoom = false;
    QStringList messages;
};

class HallEndToEnd : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        g_centre = new test_support::CentreProcess;
        ASSERT_TRUE(g_centre->start(QStringLiteral(CENTRE_PROGRAM), QStringLiteral(ASSETS_DIR)))
            << g_centre->errorText().toStdString();
    }
    static void TearDownTestSuite() {
        delete g_centre;
        g_centre = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(g_centre && g_centre->loginPort() > 0);
        ASSERT_TRUE(QFile::setPermissions(runtime_.path(),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Every test its own lock folder, so that parallel tests do not meet.
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        webBase_ = g_centre->webBase();
    }
    std::unique_ptr<HallRunner> makeRunner(UiDriver* driver = nullptr) {
        hall::app::HallOptions options;
        options.webBase = webBase_;
        if (driver) options.notices = driver->noticeHooks();
        options.programFolder = program_.path() + u'/';
        options.currentFolder = current_.path();
        options.webView = false;
        options.messageSink = [this](const QString& text, hall::login::MessageIcon) {
            hallMessages << text;
        };
        return std::make_unique<HallRunner>(options);
    }

    QTemporaryDir runtime_, program_, current_;
    QString webBase_;
    QStringList hallMessages;
};

TEST_F(HallEndToEnd, LoginReachesTheMainWindow) {
    UiDriver driver;
    driver.then("loginDialog", [](QWidget* d) { TypeLogin(d, " xiaoming ", "123456"); });
    auto runner = makeRunner(&driver);
    ASSERT_TRUE(runner->start()) << driver.boxes.join('|').toStdString();
    hall::frame::MainFrame* frame = runner->mainWindow();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Morvala游戏中心 - 游戏大厅"));
    EXPECT_NE(frame->treePane(), nullptr);
    EXPECT_FALSE(frame->tableViewShown());
    // The web pane opens the [LogWeb] page of the refreshed Dirconfig.ini.
    EXPECT_EQ(frame->currentPage(), runner->state().dirConfig.logWeb);
    EXPECT_EQ(runner->state().login.accountName, "xiaoming");
    EXPECT_TRUE(runner->netSession().GameLinkRunning());
    // The simple password earns the server's notice (result 11) before the hall opens.
    ASSERT_EQ(driver.notices.size(), 1);
    EXPECT_TRUE(driver.notices[0].contains(QStringLiteral("密码设置过于简单")));
    EXPECT_TRUE(QFile::exists(program_.filePath("client.cfg")));
    EXPECT_TRUE(QFile::exists(current_.filePath("Dirconfig.ini")));
    EXPECT_TRUE(QFile::exists(current_.filePath("NoTalk.ini")));
    EXPECT_TRUE(hallMessages.isEmpty());

    // The title bar's exit button asks first; OK closes the hall.
    Child<QToolButton>(frame->titleBar(), "exitButton")->click();
    ASSERT_EQ(driver.notices.size(), 2);
    EXPECT_EQ(driver.notices[1], QStringLiteral("您确实要退出游戏大厅吗？^-^"));
    EXPECT_FALSE(frame->isVisible());
}

// A new player's first visit: the lobby with its counts, a game installed from the hall, the
// room entered, another player counted, back to the lobby and out.
TEST_F(HallEndToEnd, LobbyInstallEnterRoomSeeAnotherPlayerLeaveAndClose) {
    using hall::lobby::ProgramKey;
    using hall::lobby::RoomKey;
    InFolder inHall(current_.path());
    UiDriver driver;
    driver.then("loginDialog", [](QWidget* d) { TypeLogin(d, "player0", "Play2026ok"); });
    auto runner = makeRunner(&driver);
    ASSERT_TRUE(runner->start()) << driver.boxes.join('|').toStdString();
    hall::frame::MainFrame* frame = runner->mainWindow();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(runner->lobbyPane(), nullptr);
    EXPECT_EQ(frame->treePane(), runner->lobbyPane());

    // The tree is built from the served list; program labels lose their trailing space with
    // the first count list, which arrives on the login server's link.
    const int landlordRoom = RoomKey(1, 1, 1);
    ASSERT_TRUE(test_support::SpinUntil(
        [&] { return TreeLabel(*runner, ProgramKey(9)) == QStringLiteral("服务中心"); }, 20000))
        << TreeLabel(*runner, ProgramKey(9)).toStdString();
    EXPECT_EQ(TreeLabel(*runner, 0), QStringLiteral("Morvala游戏中心 (0)"));
    EXPECT_EQ(TreeLabel(*runner, landlordRoom), QStringLiteral("新手场 (0)"));

    // Not installed: the offer is answered yes, the download dialog started, and the
    // installer it runs puts the game into the hall folder.
    driver.then("downloadDialog", [](QWidget* d) { Click(d, "startButton"); });
    DoubleClick(*runner, landlordRoom);
    EXPECT_TRUE(driver.done());
    ASSERT_EQ(driver.boxes.size(), 1);
    EXPECT_EQ(driver.boxes[0], QStringLiteral("斗地主您尚未安装，是否现在就下载？"));
    EXPECT_TRUE(QFile::exists(current_.filePath("download/ddz_setup.run")));
    ASSERT_TRUE(test_support::SpinUntil(
        [&] { return QFileInfo(current_.filePath("games/ddz/ddz")).isExecutable(); }, 20000));
    EXPECT_FALSE(frame->tableViewShown());

    // Installed and current: the room is entered and the frame shows the room layout.
    DoubleClick(*runner, landlordRoom);
    ASSERT_TRUE(test_support::SpinUntil([&] { return frame->tableViewShown(); }, 20000))
        << hallMessages.join('|').toStdString();
    EXPECT_EQ(runner->state().currentRoom, 1);
    EXPECT_EQ(runner->lobbyPane()->controller().currentRoomKey(), landlordRoom);
    // The room's panes took the places of the placeholders: tables over the chat, the user
    // list under the tree, with the own row once the room's users arrived.
    hall::room::RoomPane* room = runner->roomPane();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(frame->tableViewPane(), room);
    EXPECT_EQ(frame->userListPane(), room->userListPane());
    EXPECT_EQ(room->controller().model().tables.size(), 40u);
    EXPECT_TRUE(test_support::SpinUntil(
        [&] { return room->userListPane()->presenter().allPlayers().rowCount() == 1; }));
    EXPECT_TRUE(runner->netSession().GameLinkRunning());
    ASSERT_TRUE(test_support::SpinUntil([&] {
        return TreeLabel(*runner, landlordRoom) == QStringLiteral("新手场 (1)");
    })) << TreeLabel(*runner, landlordRoom).toStdString();

    // Another player enters the same room: the first hall counts them.
    {
        SecondHall second(runner->catalogue().list(), webBase_, runner->state().login.chatPort);
        second.controller->doubleClicked(landlordRoom);
        ASSERT_TRUE(test_support::SpinUntil([&] { return second.inRoom; }, 20000))
            << second.messages.join('|').toStdString();
        EXPECT_TRUE(test_support::SpinUntil([&] {
            return TreeLabel(*runner, landlordRoom) == QStringLiteral("新手场 (2)");
        })) << TreeLabel(*runner, landlordRoom).toStdString();
        // Their hall goes: the count follows.
        EXPECT_TRUE(second.session.ChatLinkRunning());
        EXPECT_TRUE(second.messages.isEmpty()) << second.messages.join('|').toStdString();
        second.controller->leaveRoom();
        EXPECT_TRUE(test_support::SpinUntil([&] {
            return TreeLabel(*runner, landlordRoom) == QStringLiteral("新手场 (1)");
        })) << TreeLabel(*runner, landlordRoom).toStdString();
    }

    // The root leads back to the lobby pages and out of the room.
    DoubleClick(*runner, 0);
    EXPECT_FALSE(frame->tableViewShown());
    EXPECT_EQ(frame->currentPage(), runner->state().dirConfig.logWeb);
    EXPECT_EQ(runner->lobbyPane()->controller().currentRoomKey(), 0);
    EXPECT_FALSE(runner->netSession().GameLinkRunning());
    EXPECT_FALSE(room->controller().roomOpen());  // the tables were emptied

    Child<QToolButton>(frame->titleBar(), "exitButton")->click();
    EXPECT_EQ(driver.notices.last(), QStringLiteral("您确实要退出游戏大厅吗？^-^"));
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(hallMessages.isEmpty()) << hallMessages.join('|').toStdString();
}

TEST_F(HallEndToEnd, RefusedLoginShowsTheServersTextAndStaysOpen) {
    UiDriver driver;
    driver.then("loginDialog", [](QWidget* d) { TypeLogin(d, "xiaoming", "wrong-password"); });
    driver.then("loginDialog", [](QWidget* d) { Click(d, "exitButton"); });
    auto runner = makeRunner(&driver);
    EXPECT_FALSE(runner->start());
    EXPECT_EQ(runner->mainWindow(), nullptr);
    ASSERT_EQ(driver.notices.size(), 1) << driver.boxes.join("|").toStdString();
    EXPECT_EQ(driver.notices[0], QStringLiteral("用户名或密码错误，请确认后重新登录！"));
    ASSERT_EQ(driver.links.size(), 1);  // the address after '#' is offered
    EXPECT_TRUE(driver.links[0].endsWith("/GetPass.aspx"));
    EXPECT_FALSE(runner->netSession().GameLinkRunning());
    EXPECT_FALSE(QFile::exists(program_.filePath("client.cfg")));
}

TEST_F(HallEndToEnd, RegistrationThenLoginWithTheNewAccount) {
    const QString name =
        QStringLiteral("e2e_%1").arg(QRandomGenerator::global()->bounded(1000000, 9999999));
    const QString password = QStringLiteral("Fresh2026ok");
    UiDriver driver;
    driver.then("loginDialog", [](QWidget* d) { Click(d, "registerButton"); });
    driver.then("registrationDialog", [&](QWidget* d) {
        Child<QLineEdit>(d, "name")->setText(name);
        Child<QLineEdit>(d, "password")->setText(password);
        Child<QLineEdit>(d, "confirmation")->setText(password);
        Child<QLineEdit>(d, "email")->setText("e2e@example.com");
        Child<QLineEdit>(d, "idCard")->setText("110101199001011234");
        QTest::keyClicks(Child<QLineEdit>(d, "telephone"), "13800138000");
        Click(d, "registerButton");
    });
    driver.then("loginDialog", [&](QWidget* d) { TypeLogin(d, name, password); });
    auto runner = makeRunner(&driver);
    ASSERT_TRUE(runner->start()) << driver.boxes.join('|').toStdString();
    ASSERT_GE(driver.notices.size(), 1);
    EXPECT_TRUE(driver.notices[0].contains(QStringLiteral("注册成功")))
        << driver.notices[0].toStdString();
    EXPECT_EQ(runner->state().login.accountName, name);
    // The number the registration announced is the one the login gives.
    const int number = runner->state().login.userNumber;
    EXPECT_NE(number, 700000);
    EXPECT_TRUE(driver.notices[0].contains(QString::number(number))) << number;
}

TEST_F(HallEndToEnd, RememberedLoginIsUsedAgain) {
    {
        UiDriver driver;
        driver.then("loginDialog", [](QWidget* d) { TypeLogin(d, "lanzuan", "Blue2026ok", true); });
        auto runner = makeRunner(&driver);
        ASSERT_TRUE(runner->start());
    }
    QString shownPassword;
    UiDriver driver;
    driver.then("loginDialog", [&](QWidget* d) {
        shownPassword = Child<QLineEdit>(d, "password")->text();
        EXPECT_EQ(Child<QComboBox>(d, "account")->currentText(), "lanzuan");
        Click(d, "loginButton");
    });
    auto runner = makeRunner(&driver);
    ASSERT_TRUE(runner->start()) << driver.boxes.join('|').toStdString();
    EXPECT_EQ(shownPassword, QStringLiteral("5311679838"));
    EXPECT_EQ(runner->state().login.userNumber, 100001);
}

// Typed key by key into the real boxes: nothing remembered is completed into them, and
// Enter in the password box logs in.
TEST_F(HallEndToEnd, TypedAccountIsSentAsTypedAndEnterLogsIn) {
    {
        UiDriver driver;
        driver.then("loginDialog", [](QWidget* d) {
            EXPECT_EQ(d->focusWidget(), Child<QComboBox>(d, "account"));
            TypeLogin(d, "lanzuan", "Blue2026ok", true);
        });
        auto runner = makeRunner(&driver);
        ASSERT_TRUE(runner->start());
    }
    UiDriver driver;
    QString server;
    driver.then("loginDialog", [&](QWidget* d) {
        // A remembered account is loaded: the password box takes what is typed next.
        EXPECT_EQ(d->focusWidget(), Child<QLineEdit>(d, "password"));
        QLineEdit* account = Child<QComboBox>(d, "account")->lineEdit();
        account->clear();
        QTest::keyClicks(account, "lanzu");
        QComboBox* serverBox = Child<QComboBox>(d, "server");
        const QString first = serverBox->itemText(0);
        serverBox->lineEdit()->clear();
        QTest::keyClicks(serverBox->lineEdit(), first.left(2));
        server = serverBox->currentText();
        serverBox->lineEdit()->setText(first);
        QLineEdit* password = Child<QLineEdit>(d, "password");
        QTest::keyClicks(password, "Blue2026ok");
        QTest::keyClick(password, Qt::Key_Return);
    });
    driver.then("loginDialog", [](QWidget* d) { Click(d, "exitButton"); });
    auto runner = makeRunner(&driver);
    EXPECT_FALSE(runner->start());
    EXPECT_EQ(runner->state().login.accountName, "lanzu");  // not completed to "lanzuan"
    EXPECT_EQ(server.size(), 2);                            // nor the server name
    ASSERT_EQ(driver.notices.size(), 1) << driver.boxes.join("|").toStdString();
    EXPECT_EQ(driver.notices[0], QStringLiteral("用户名或密码错误，请确认后重新登录！"));
}

TEST_F(HallEndToEnd, LosingTheGameLinkSaysSoOnTheUserInterfaceThread) {
    test_support::CentreProcess own;  // this test stops its centre
    ASSERT_TRUE(own.start(QStringLiteral(CENTRE_PROGRAM), QStringLiteral(ASSETS_DIR)))
        << own.errorText().toStdString();
    webBase_ = own.webBase();
    UiDriver driver;
    driver.then("loginDialog", [](QWidget* d) { TypeLogin(d, "lanzuan", "Blue2026ok"); });
    auto runner = makeRunner(&driver);
    ASSERT_TRUE(runner->start());
    ASSERT_TRUE(runner->netSession().GameLinkRunning());
    own.stop();
    const QString lost =
        QStringLiteral("失去与服务器连接，自动退出房间。双击游戏房间，将自动重连。。。");
    ASSERT_TRUE(test_support::SpinUntil(
        [&] { return runner->mainWindow()->chatText().contains(lost); }, 20000));
    EXPECT_TRUE(test_support::SpinUntil([&] { return !runner->netSession().GameLinkRunning(); }));
    EXPECT_TRUE(hallMessages.isEmpty());
}

TEST_F(HallEndToEnd, SecondHallIsRefusedWhileTheFirstRuns) {
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime_.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TESSELAR_NO_WEB_VIEW", "1");
    first.setProcessEnvironment(env);
    first.setWorkingDirectory(current_.path());
    first.start(QStringLiteral(HALL_PROGRAM), {"--web-base", g_centre->webBase()});
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_TRUE(test_support::SpinUntil(
        [] { return InstanceLock::IsHeld(QStringLiteral("ZELQ_CLIENT")); }, 20000));

    auto runner = makeRunner();
    EXPECT_FALSE(runner->start());
    EXPECT_EQ(hallMessages, QStringList{QStringLiteral("对不起，您已经有一个游戏大厅在运行!")});
    EXPECT_EQ(first.state(), QProcess::Running);  // the first hall is left alone
    first.kill();
    first.waitForFinished(5000);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
