/*
 * Drives the lobby side of the session: it loads the game list and builds the tree model, then
 * runs room entry as a sequence of stages on the game link. Every packet arrives through one
 * shared receiver, and handlePacket dispatches it by type. Replies are checked against stage_, so
 * late ones from an entry already given up are dropped. enterRoom starts the link (LoggingIn);
 * onLoginReply sends the room request and opens chat (Entering); onEnterResult either records the
 * room and switches the frame to the room layout (InRoom), or shows the server's notice and
 * leaves. The hall state, catalogue and frame are shared and updated in place.
 */
#include "hall/lobby/logic/lobby_controller.h"

#include "hall/lobby/logic/lobby_texts.h"
#include "hall/lobby/logic/session_values.h"
#include "net/messages/game_server_login.h"
#include "net/messages/room_entry.h"
#include "net/service/service_messages.h"
#include "platform/gbk_text.h"

namespace hall::lobby {

LobbyController::LobbyController(net::NetSession& session, app::HallState& state,
                                 GameCatalogue& catalogue, FramePort& frame, ProgramPort& programs,
                                 LobbyView& view, LobbySettings settings, QObject* parent)
    : QObject(parent),
      session_(session),
      state_(state),
      catalogue_(catalogue),
      frame_(frame),
      programs_(programs),
      view_(view),
      settings_(std::move(settings)),
      model_(catalogue) {
    // One receiver serves every request and slot zero as well, so every reply and unsolicited
    // message ends up in handlePacket.
    receiver_ =
        std::make_shared<common::QtPacketReceiver>(this, [this](std::unique_ptr<net::Packet> p) {
            if (p) handlePacket(*p);  // the packet is freed here, whatever its type
        });
}

LobbyController::~LobbyController() = default;

// The order matters: load the list, build the model, register slot zero, then request counts. On
// failure the warning is shown and slot zero is not registered.
bool LobbyController::loadGameList(const FetchByName& fetch) {
    const GameListLoad load =
        LoadGameList(settings_.folder, state_.dirConfig.xmlHall0,
                     DownloadHost(state_, settings_.webBase), fetch, catalogue_);
    if (!load.ok) {
        view_.showMessage(load.error, MessageIcon::Warning);
        return false;
    }
    model_.build();
    // From here on unsolicited messages of the game link reach the lobby.
    session_.hub().SetSlotZero(receiver_);
    // The count requests are only queued when a game link is already running; the first-page
    // request is queued before the general one.
    if (session_.GameLinkRunning()) {
        const int32_t user = state_.login.userNumber;
        auto first = net::room_entry::AskCountsFirstRequest(user);
        auto counts = net::room_entry::AskCountsRequest(user);
        session_.hub().Enqueue(first, receiver_);
        session_.hub().Enqueue(counts, receiver_);
    }
    return true;
}

void LobbyController::enterRoom(int game, int server, int room) {
    // The connecting state is set before the lookup; every failure path clears it again through
    // failEntry.
    view_.setConnecting(true);
    const gamelist::ServerEntry* record = catalogue_.serverOf(game, server);
    if (!record) {
        failEntry(texts::kConnectGameFailed);
        return;
    }
    // pending_ keeps the requested room until the enter result arrives, and the LoggingIn stage is
    // what lets onLoginReply accept the reply.
    pending_ = {game, server, room};
    stage_ = Stage::LoggingIn;
    session_.SetUserNumber(state_.login.userNumber);
    session_.SetChatPort(state_.login.chatPort);
    net::game_login::Request login;
    login.userNumber = state_.login.userNumber;
    login.clientKind = uint8_t(state_.login.clientKind);
    login.accountName = ToGbk(state_.login.accountName);
    login.password = ToGbk(state_.login.password);
    // The reply reaches handlePacket through the receiver once the event loop runs again.
    const net::LinkResult result = session_.StartGameLink(receiver_, record->ip, record->port,
                                                          net::game_login::ToLayout(login));
    // kOk returns and waits for the login reply; each failure result stops the links and shows its
    // own text.
    switch (result) {
        case net::LinkResult::kOk:
            return;
        case net::LinkResult::kConnectFailed:
        case net::LinkResult::kNotConnected:
            failEntry(texts::kConnectGameFailed);
            return;
        case net::LinkResult::kLoginFailed:
            failEntry(texts::kLoginGameFailed);
            return;
        case net::LinkResult::kReceiveThreadFailed:
            failEntry(texts::kReceiveThreadFailed);
            return;
        case net::LinkResult::kSendThreadFailed:
            failEntry(texts::kSendThreadFailed);
            return;
    }
}

// The stage and pending room are reset first, so any reply still queued for this entry is ignored.
void LobbyController::failEntry(const QString& text) {
    stage_ = Stage::NoRoom;
    pending_ = {};
    session_.StopAll();
    view_.setConnecting(false);
    view_.showMessage(text, MessageIcon::Warning);
}

// Clears the tree's mark, the room key, the stage and the current server and room, then stops the
// links. state_.currentGame is not cleared, so onRoomCount keeps using it afterwards.
void LobbyController::leaveRoom() {
    model_.markCurrentRoom(0);
    currentRoomKey_ = 0;
    pending_ = {};
    stage_ = Stage::NoRoom;
    state_.currentServer = 0;
    state_.currentRoom = 0;
    session_.StopAll();
    view_.setConnecting(false);
}

void LobbyController::closeChatLink() { session_.StopChatLink(); }

void LobbyController::closeGameLink() { session_.StopGameLink(); }

void LobbyController::handlePacket(const net::Packet& packet) {
    switch (packet.type) {
        case net::msg::kGameServerLoginReply:
            onLoginReply(packet);
            break;
        case net::msg::kMsg69:
            onEnterResult(packet);
            break;
        case net::msg::kMsg68:
            onRoomCount(packet);
            break;
        case net::msg::kCountPage:
            onCountPage(packet);
            break;
        case net::msg::kMsg122:
            onStoredSettings(packet);
            break;
        case net::msg::kSystemNotice:
            onSystemNotice(packet);
            break;
        case net::msg::kMsg64:
            onGameStart(packet);
            break;
        case net::service::msg::kSilverUpdate:
            onSilverUpdate(packet);
            break;
        default:
            break;  // not the lobby's
    }
}

// A packet that fails to unpack is ignored and leaves the stage at LoggingIn. A refusal leaves the
// room before the message is shown; acceptance with a notice shows the information message and
// carries on.
void LobbyController::onLoginReply(const net::Packet& packet) {
    if (stage_ != Stage::LoggingIn) return;  // a late reply of an entry already given up
    const auto layout = net::UnpackAs<net::GameServerLoginReply>(packet);
    if (!layout) return;
    const net::game_login::Reply reply = net::game_login::FromLayout(*layout);
    if (!net::login::IsAccepted(reply.result)) {
        leaveRoom();
        view_.showMessage(texts::kBadCredentials, MessageIcon::Warning);
        return;
    }
    if (reply.result == net::login::kAcceptedWithNotice)
        view_.showMessage(texts::kWeakPassword, MessageIcon::Information);
    const gamelist::GameEntry* game = catalogue_.gameById(pending_.game);
    // The version check runs only when the game is in the catalogue and the server sent a version;
    // an empty version skips it.
    if (game && !reply.gameVersion.empty() && !programs_.isCurrent(*game, reply.gameVersion)) {
        // No room without the current program: the link is closed before the question.
        leaveRoom();
        programs_.offerUpdate(*game);
        return;
    }
    // The room request uses the login details and the pending server and room. The stage becomes
    // Entering after it is queued, and only then is chat started.
    net::room_entry::Request enter;
    enter.userNumber = state_.login.userNumber;
    enter.gender = state_.login.gender;
    enter.server = pending_.server;
    enter.room = pending_.room;
    enter.face = state_.login.faceNumber;
    enter.accountName = ToGbk(state_.login.accountName);
    enter.password = ToGbk(state_.login.password);
    auto request = net::room_entry::ToLayout(enter);
    session_.hub().Enqueue(request, receiver_);
    stage_ = Stage::Entering;
    startChat();
}

// The default case covers the connect, not-connected and login results, so any other failure gets
// the generic chat text.
void LobbyController::startChat() {
    // A chat link that fails leaves the room entry going.
    switch (session_.StartChatLink()) {
        case net::LinkResult::kOk:
            return;
        case net::LinkResult::kReceiveThreadFailed:
            view_.showMessage(texts::kChatReceiveThreadFailed, MessageIcon::Warning);
            return;
        case net::LinkResult::kSendThreadFailed:
            view_.showMessage(texts::kChatSendThreadFailed, MessageIcon::Warning);
            return;
        default:
            view_.showMessage(texts::kConnectChatFailed, MessageIcon::Warning);
            return;
    }
}

// Any well-formed result clears the connecting state. Only an exact match with kEntered counts as
// entry; any other text is treated as a notice.
void LobbyController::onEnterResult(const net::Packet& packet) {
    if (stage_ != Stage::Entering) return;
    const auto layout = net::UnpackAs<net::Msg69>(packet);
    if (!layout) return;
    const QString text = FromGbk(net::room_entry::FromLayout(*layout).text);
    view_.setConnecting(false);
    if (text == QLatin1String(net::room_entry::kEntered)) {
        // The room asked for, not whatever the tree shows selected by now.
        const RoomAddress at = pending_;
        // The key is marked in the tree; the room kind passed to the frame is 0 when the room is
        // not in the catalogue.
        currentRoomKey_ = RoomKey(at.game, at.server, at.room);
        stage_ = Stage::InRoom;
        state_.currentGame = at.game;
        state_.currentServer = at.server;
        state_.currentRoom = at.room;
        session_.SetLocation(at.server, at.room);
        model_.markCurrentRoom(currentRoomKey_);
        const gamelist::RoomEntry* room = catalogue_.roomOf(at.game, at.server, at.room);
        frame_.enterRoomLayout(at.server, at.room, at.game, room ? room->roomKind : 0);
        return;
    }
    // The text is split at its first '#': "full#page" gives the text "full" and the link "page",
    // and without '#' the whole text is shown with kNoLink. The room is left after the notice is
    // shown.
    const int hash = text.indexOf(QLatin1Char('#'));
    LobbyNotice notice;
    notice.text = hash < 0 ? text : text.left(hash);
    notice.link = hash < 0 ? texts::kNoLink : text.mid(hash + 1);
    notice.countdownSeconds = texts::kNoticeSeconds;
    view_.showNotice(notice);
    leaveRoom();
}

// Count updates are applied in every stage, not only inside a room.
void LobbyController::onRoomCount(const net::Packet& packet) {
    const auto layout = net::UnpackAs<net::Msg68>(packet);
    if (!layout) return;
    const auto update = net::room_entry::FromLayout(*layout);
    // The game server serves the current game; its room numbers mean nothing for another.
    const int game = state_.currentGame != 0 ? state_.currentGame : pending_.game;
    model_.setRoomCount(game, update.server, update.room, update.total, update.roomCount);
    // A user who left is dropped from the room's user lists by the room page, which receives
    // the same message there.
}

void LobbyController::onCountPage(const net::Packet& packet) {
    const auto layout = net::UnpackAs<net::CountPage>(packet);
    if (!layout) return;
    // Until the last page arrives add() returns false and the model is left untouched; only the
    // complete list refreshes it.
    if (!counts_.add(net::lobby::FromLayout(*layout))) return;
    model_.refreshCounts(counts_.entries());
    // The counts came on the login server's link, which is done now; a room link (the user
    // was quicker than the last page) is not closed under the room.
    if (stage_ == Stage::NoRoom) closeGameLink();
}

// Stored settings are copied into the hall state in any stage, with the text converted from GBK.
void LobbyController::onStoredSettings(const net::Packet& packet) {
    const auto layout = net::UnpackAs<net::Msg122>(packet);
    if (!layout) return;
    const auto stored = net::room_entry::SettingsFromLayout(*layout);
    state_.settingFlags = stored.flags;
    state_.settingText = FromGbk(stored.text);
}

void LobbyController::onSystemNotice(const net::Packet& packet) {
    const auto layout = net::UnpackAs<net::SystemNotice>(packet);
    if (!layout) return;
    const net::lobby::Notice notice = net::lobby::FromLayout(*layout);
    LobbyNotice shown;
    // An empty text falls back to the default notice, and every '#' becomes a line break. An empty
    // link falls back to the web base with a trailing '/'.
    shown.text = notice.text.empty() ? texts::kDefaultNotice : FromGbk(notice.text);
    shown.text.replace(QLatin1Char('#'), QLatin1Char('\n'));
    shown.link = notice.link.empty() ? settings_.webBase + QLatin1Char('/') : FromGbk(notice.link);
    shown.countdownSeconds = texts::kNoticeSeconds;
    view_.showNotice(shown);
}

void LobbyController::onGameStart(const net::Packet& packet) {
    const auto layout = net::UnpackAs<net::Msg64>(packet);
    if (!layout) return;
    const auto order = net::room_entry::FromLayout(*layout);
    // A start order is acted on only inside a room and only for the current server; anything else
    // is dropped after unpacking.
    if (stage_ != Stage::InRoom || order.server != state_.currentServer) return;
    programs_.startGame(GameStart{order.table, order.seat, order.server, order.room});
}

void LobbyController::onSilverUpdate(const net::Packet& packet) {
    const auto layout = net::UnpackAs<net::service::SilverUpdateMsg>(packet);
    if (!layout) return;
    const net::service::SilverUpdate update = net::service::FromLayout(*layout);
    // Rooms of kinds 2 and 3 do not follow the wallet.
    const gamelist::RoomEntry* room =
        catalogue_.roomOf(state_.currentGame, state_.currentServer, state_.currentRoom);
    if (room && (room->roomKind == 2 || room->roomKind == 3)) return;
    // Another user's silver is the room's user list's business.
    if (update.userNumber != state_.login.userNumber) return;
    // The state is updated before the frame, so the shown amount and the stored one agree.
    state_.login.silver = update.silver;
    frame_.showOwnSilver(update.silver);
}

}  // namespace hall::lobby
