// Two halls (lobby, room and chat controllers wired as the hall wires them, with recording
// views) in one room of the real stand-in centre, in-process: room chat both ways, a private
// line opening the partner's window, a loudspeaker line in colour that costs the sender 2,000
// silver (seen by both halls), a blessing, and chat coming back on the next typed line after
// the chat server was restarted.
#include <gtest/gtest.h>

#include <QDir>
#include <atomic>
#include <map>

#include "centre/chat/chat_server.h"
#include "centre/store/database.h"
#include "formats/gamelist_format.h"
#include "hall/chat/logic/chat_contexts.h"
#include "hall/chat/logic/private_chat_controller.h"
#include "hall/chat/logic/room_chat_controller.h"
#include "hall/chat/logic/session_chat_link.h"
#include "hall/lobby/logic/lobby_controller.h"
#include "hall/room/logic/room_controller.h"
#include "hall/room/logic/room_controller_chat.h"
#include "hall/room/logic/room_controller_link.h"
#include "platform/fetch.h"
#include "tests/centre/centre_test_support.h"
#include "tests/hall/chat/chat_fakes.h"
#include "tests/hall/room/room_controller_fixture.h"
#include "tests/support/fake_clock.h"
#include "tests/support/spin.h"

namespace {

using namespace hall;
using chat_fakes::FakeAlerts;
using chat_fakes::FakePane;
using chat_fakes::FakePrivateView;

constexpr int kGame = 1, kServerId = 1, kRoomId = 1;
constexpr int64_t kPaceMs = 5000;  // the hall's room chat pace

// The open private windows, each over a recording view.
struct FakeWindows : chat::PrivateChatWindows {
    explicit FakeWindows(chat::RoomChatController*& chat) : chat_(chat) {}
    chat::PrivateChatController* find(const QString& partner) override {
        auto it = windows.find(partner);
        return it == windows.end() ? nullptr : it->second.controller.get();
    }
    chat::PrivateChatController* create(const QString& partner) override {
        Window& w = windows[partner];
        w.view = std::make_unique<FakePrivateView>();
        w.controller = std::make_unique<chat::PrivateChatController>(partner, *chat_, *w.view);
        return w.controller.get();
    }
    void show(chat::PrivateChatController&) override {}
    chat::PrivateChatController* activeWindow() override { return nullptr; }
    QString lastLine(const QString& partner) const {
        auto it = windows.find(partner);
        if (it == windows.end() || it->second.view->lines.isEmpty()) return {};
        return chat::PlainText(it->second.view->lines.back());
    }
    struct Window {
        std::unique_ptr<FakePrivateView> view;
        std::unique_ptr<chat::PrivateChatController> controller;
    };
    std::map<QString, Window> windows;

  private:
    chat::RoomChatController*& chat_;
};

struct LossRecorder : net::LinkObserver {
    void ChatLinkLost() override { chatLost = true; }
    std::atomic<bool> chatLost{false};
};

struct Hall : lobby::FramePort, lobby::ProgramPort, lobby::LobbyView {
    Hall(const gamelist::GameList& list, int chatPort, int32_t number, const QString& account,
         const QString& password, const QString& nickname, uint8_t vip)
        : roomLink(session, [this] { return room->receiver(); }),
          chatLink(session),
          pace(clock),
          windows(chatPtr) {
        session.SetLinkObserver(&losses);
        catalogue.setList(list);
        state.login.userNumber = number;
        state.login.accountName = account;
        state.login.password = password;
        state.login.nickname = nickname;
        state.login.chatPort = chatPort;
        lobby = std::make_unique<lobby::LobbyController>(session, state, catalogue, *this, *this,
                                                         *this, lobby::LobbySettings{});
        room::RoomEnvironment env;
        env.gameList = [this]() -> const gamelist::GameList& { return catalogue.list(); };
        env.currentFolder = QStringLiteral("/hall");
        env.startProgram = [](const QString&, const QStringList&) { return true; };
        room = std::make_unique<room::RoomController>(
            roomLink, dialogs, env, room::OwnLogin{number, nickname, 1, 0, vip, chatPort});
        room->attachViews(&tables, &users);

        // The chat as the hall puts it together: the chat identity is the login's account.
        chat::ChatIdentity own{number, account, password, 0, 1, vip};
        roomContext = std::make_unique<chat::RoomModelChatContext>(room->model());
        chat = std::make_unique<chat::RoomChatController>(
            own, *roomContext, chatLink, pace, alerts,
            chat::RoomChatSettings{QStringLiteral("http://centre"),
                                   QDir::temp().filePath(QStringLiteral("chat-e2e-NoTalk.ini"))});
        chatPtr = chat.get();
        chatLink.setReceiver(chat->receiver());
        chat->setPane(&pane);
        chat->setPrivateWindows(&windows);

        // The room page's side of the chat link, as the hall runner joins it to chat.
        roomChat = std::make_unique<room::RoomChatLink>(
            roomLink, *room, room::ChatJoinValues{number, 0, 1, account, password});
        room->setChat(roomChat.get());
        roomChat->lines = [this](const net::Packet& line) { chat->chatPacketArrived(line); };
        roomChat->privateChat = [this](int32_t, const QString& name) {
            chat->openPrivateChat(name);
        };
        chat->setRoomJoiner(
            [this](const chat::RoomPlace& at) { roomChat->joinRoomChat(at.server, at.room); });
        QObject::connect(room.get(), &room::RoomController::roomEntryConfirmed, chat.get(), [this] {
            const room::RoomIdentity& at = room->model().identity;
            chat->roomEntered({at.game, at.server, at.room, at.kind});
        });
    }
    ~Hall() override {
        session.SetLinkObserver(nullptr);
        session.Shutdown();
    }

    void say(const QString& text) {
        clock.now += kPaceMs;
        pane.input = text;
        chat->sendTyped(false);
    }
    bool paneShows(const QString& text) const {
        for (const chat::StyledLine& line : pane.lines)
            if (chat::PlainText(line).contains(text)) return true;
        return false;
    }
    const chat::StyledLine* lineWith(const QString& text) const {
        for (const chat::StyledLine& line : pane.lines)
            if (chat::PlainText(line).contains(text)) return &line;
        return nullptr;
    }

    // FramePort
    void enterRoomLayout(int server, int roomNumber, int game, int kind) override {
        room->openRoom(server, roomNumber, game, kind);
    }
    void setLobbyMode(int) override {}
    void showPage(const QString&) override {}
    void addSystemLine(const QString&) override {}
    bool userSeated() const override { return room->ownSeated(); }
    void showOwnSilver(int64_t silver) override { shownSilver = silver; }
    // ProgramPort
    bool isInstalled(const gamelist::GameEntry&) const override { return true; }
    bool isCurrent(const gamelist::GameEntry&, const std::string&) const override { return true; }
    void offerInstall(const gamelist::GameEntry&, bool) override {}
    void offerUpdate(const gamelist::GameEntry&) override {}
    void openProgramEntry(const gamelist::ProgramEntry&) override {}
    void startGame(const lobby::GameStart&) override {}
    void startServiceCentre(int) override {}
    // LobbyView
    void showMessage(const QString& text, MessageIcon) override { lobbyMessages << text; }
    void showNotice(const lobby::LobbyNotice& n) override { lobbyMessages << n.text; }
    void setConnecting(bool) override {}
    void selectKey(int) override {}

    net::NetSession session;
    LossRecorder losses;
    app::HallState state;
    lobby::GameCatalogue catalogue;
    std::unique_ptr<lobby::LobbyController> lobby;
    room::SessionRoomLink roomLink;
    room::testing::FakeDialogs dialogs;
    room::testing::FakeTables tables;
    room::testing::FakeUsers users;
    std::unique_ptr<room::RoomController> room;
    std::unique_ptr<room::RoomChatLink> roomChat;
    chat::SessionChatLink chatLink;
    test_support::FakeClock clock;
    chat::ChatRateLimit pace;
    FakeAlerts alerts;
    FakePane pane;
    chat::RoomChatController* chatPtr = nullptr;
    FakeWindows windows;
    std::unique_ptr<chat::ChatRoomContext> roomContext;
    std::unique_ptr<chat::RoomChatController> chat;
    std::optional<int64_t> shownSilver;
    QStringList lobbyMessages;
};

// Twenty won games in the room's game, so that the hall lets the user speak, and no
// loudspeaker or blessing items, so that paid lines are paid in silver.
void PrepareSpeaker(const std::filesystem::path& dataDir, int32_t user) {
    centre::Database db(dataDir / "centre.sqlite");
    db.prepare(
          "INSERT INTO game_statistics (number, game, name, wins) VALUES (?1, ?2, '斗地主', 20) "
          "ON CONFLICT (number, game) DO UPDATE SET wins = 20")
        .bind(1, int64_t{user})
        .bind(2, int64_t{kGame})
        .run();
    db.prepare("DELETE FROM own_items WHERE number = ?1").bind(1, int64_t{user}).run();
}

TEST(ChatEndToEnd, TwoHallsChatWhisperPayForLinesAndComeBackAfterTheChatServerRestarts) {
    centre_test::RunningCentre centre;
    const QString web = QStringLiteral("http://127.0.0.1:%1").arg(centre.webPort());
    const FetchResult served = FetchBody(web + QStringLiteral("/downexe/XMLINIT.CFG"), 1 << 20, 10);
    ASSERT_EQ(served.outcome, FetchOutcome::Ok);
    const std::optional<gamelist::GameList> list = gamelist::ReadGameList(
        std::string_view(served.body.constData(), size_t(served.body.size())));
    ASSERT_TRUE(list);
    for (int32_t user : {100001, 100002}) PrepareSpeaker(centre.dataDir(), user);

    // lanzuan has 12,000 silver: one loudspeaker line (2,000) and one blessing (5,000).
    Hall a(*list, centre.chatPort(), 100001, QStringLiteral("lanzuan"),
           QStringLiteral("Blue2026ok"), QStringLiteral("蓝色海洋"), 1);
    Hall b(*list, centre.chatPort(), 100002, QStringLiteral("huangzuan"),
           QStringLiteral("Yellow2026ok"), QStringLiteral("金色阳光"), 2);
    for (Hall* h : {&a, &b}) h->lobby->enterRoom(kGame, kServerId, kRoomId);
    ASSERT_TRUE(test_support::SpinUntil(
        [&] {
            return a.chat->place() && b.chat->place() && a.room->model().users.contains(100002) &&
                   b.room->model().users.contains(100001);
        },
        20000))
        << a.lobbyMessages.join('|').toStdString() << b.lobbyMessages.join('|').toStdString();
    size_t joined = 0;
    ASSERT_TRUE(test_support::SpinUntil([&] {
        centre.onLoop([&](centre::CentreApp& app) { joined = app.chatServer().joinedCount(); });
        return joined == 2;
    }));
    ASSERT_TRUE(test_support::SpinUntil([&] {
        return a.room->model().own.wins == 20 && b.room->model().own.wins == 20;
    })) << a.room->model().own.wins;

    // Room chat both ways; each line also comes back to its sender.
    a.say(QStringLiteral("大家好"));
    ASSERT_TRUE(test_support::SpinUntil([&] { return b.paneShows(QStringLiteral("大家好")); }));
    b.say(QStringLiteral("你好呀"));
    ASSERT_TRUE(test_support::SpinUntil([&] { return a.paneShows(QStringLiteral("你好呀")); }));
    EXPECT_TRUE(a.paneShows(QStringLiteral("大家好")));
    EXPECT_TRUE(a.pane.input.isEmpty());

    // A private line opens the partner's window for the sender, under the sender's nickname.
    a.chat->sendWhisper(QStringLiteral("悄悄话"), 100002);
    ASSERT_TRUE(test_support::SpinUntil(
        [&] { return b.windows.lastLine(QStringLiteral("蓝色海洋")).contains(u"悄悄话"); }));
    EXPECT_GE(b.alerts.chimes, 1);

    // A loudspeaker line in blue arrives in blue; the sender pays 2,000 silver.
    constexpr chat::ColorRef kChosen = chat::kBlue;
    a.clock.now += kPaceMs;
    a.chat->loudspeakerChosen(QStringLiteral("小喇叭广播"), kChosen);
    ASSERT_TRUE(test_support::SpinUntil([&] { return b.paneShows(QStringLiteral("小喇叭广播")); }));
    bool inColour = false;
    for (const chat::TextPiece& piece : *b.lineWith(QStringLiteral("小喇叭广播")))
        if (piece.text.contains(u"小喇叭广播")) inColour = piece.colour == kChosen;
    EXPECT_TRUE(inColour);
    // By now the echo of the private line has reached its sender (same link, earlier): it
    // opened no window with the sender's own name.
    ASSERT_TRUE(test_support::SpinUntil([&] { return a.paneShows(QStringLiteral("小喇叭广播")); }));
    EXPECT_EQ(a.windows.find(QStringLiteral("蓝色海洋")), nullptr);
    ASSERT_TRUE(test_support::SpinUntil([&] { return a.shownSilver == 10000; }))
        << (a.shownSilver ? *a.shownSilver : -1) << " room " << a.room->model().own.silver
        << " login " << a.state.login.silver;
    EXPECT_EQ(a.state.login.silver, 10000);
    // Both rooms show it: the sender's own figures and the other hall's user list.
    ASSERT_TRUE(test_support::SpinUntil([&] {
        const auto seen = b.room->model().users.find(100001);
        return a.room->model().own.silver == 10000 && seen && seen->silver == 10000;
    })) << a.room->model().own.silver;

    // A blessing by name, 5,000 silver, shown to everyone.
    a.chat->sendBlessing(net::chat::ReceiverKind::kByName, QStringLiteral("金色阳光"), QString(),
                         1);
    ASSERT_TRUE(
        test_support::SpinUntil([&] { return b.paneShows(QStringLiteral("祝你生日快乐！")); }));
    EXPECT_TRUE(b.paneShows(QStringLiteral("金色阳光")));
    ASSERT_TRUE(test_support::SpinUntil([&] {
        const auto seen = b.room->model().users.find(100001);
        return a.shownSilver == 5000 && a.room->model().own.silver == 5000 && seen &&
               seen->silver == 5000;
    }));

    // The chat server restarts on the same port: both chat links are lost.
    const int port = centre.chatPort();
    centre.onLoop([&](centre::CentreApp& app) {
        app.chatServer().stop();
        app.chatServer().open("127.0.0.1", port);
    });
    ASSERT_TRUE(test_support::SpinUntil(
        [&] { return a.losses.chatLost.load() && b.losses.chatLost.load(); }));
    for (Hall* h : {&a, &b}) h->lobby->closeChatLink();  // as the frame does on the loss
    EXPECT_FALSE(a.session.ChatLinkRunning());

    // The next typed line of each connects again, joins and is said.
    a.say(QStringLiteral("我回来了"));
    ASSERT_TRUE(test_support::SpinUntil([&] { return a.paneShows(QStringLiteral("我回来了")); }));
    b.say(QStringLiteral("我也回来了"));
    ASSERT_TRUE(test_support::SpinUntil([&] { return a.paneShows(QStringLiteral("我也回来了")); }));
    EXPECT_TRUE(b.paneShows(QStringLiteral("我也回来了")));
}

}  // namespace
