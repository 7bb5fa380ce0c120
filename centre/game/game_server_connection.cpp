/*
 * Handles one link to a game server port. A link whose first packet is a program join is passed to
 * TableGames for good. Any other link logs in once: the password is checked on worker threads
 * under the shared throttle while reading is held. It then enters, leaves and uses one room
 * through GameServers. user_ is set only by a successful login, and enter, leave and room requests
 * are ignored until then. onClosed gives up the lobby place, and the room if it was held through
 * this link.
 */
#include "centre/game/game_server_connection.h"

#include <memory>

#include "centre/core/connection.h"
#include "centre/core/log.h"
#include "centre/game/game_servers.h"
#include "centre/game/room_service.h"
#include "centre/game/table_games.h"
#include "centre/login/account_rules.h"
#include "centre/login/login_service.h"
#include "centre/store/account_store.h"
#include "centre/store/password_hash.h"
#include "net/gbk.h"
#include "net/messages/game_server_login.h"
#include "net/messages/room_entry.h"

namespace centre {
namespace {

constexpr const char* kWeakPasswordNotice =
    "您的密码设置过于简单！\r\n为了更好地保护您的帐号，请登录后立即修改您的密码!";
constexpr const char* kUnknownRoom = "该房间不存在，请重新选择房间！";
constexpr const char* kRoomFull = "对不起，该房间人数已满，请选择其他房间！";
constexpr const char* kInAnotherRoom = "您已经在其他房间中，请先退出该房间！";
constexpr const char* kTooManyEntries = "进入房间过于频繁，请稍后再试！";

std::string TooLittleSilver(int64_t minimum) {
    // The room's minimum silver is written into the refusal text.
    return "对不起，进入该房间至少需要" + std::to_string(minimum) + "两银子，您的银子不够！";
}

// A reply to a request: its route slot and sequence, and the user number.
void Answer(Connection& connection, const net::Packet& request, net::Packet& message,
            int32_t userNumber) {
    message.userNumber = userNumber;
    connection.reply(request, message);
}

}  // namespace

GameServerConnection::GameServerConnection(GameServers& servers, gamelist::ServerEntry server)
    : servers_(servers), server_(std::move(server)) {}

void GameServerConnection::onPacket(Connection& connection, const net::Packet& received) {
    // A game program's link: handed to the table games from its first packet on.
    TableGames* games = servers_.tableGames();
    // The join test runs only until a login starts, so a link that has sent a login can no longer
    // become a program link.
    if (!programLink_ && !loginStarted_ && games && games->isProgramJoin(received))
        programLink_ = true;
    // programLink_ is set only while games was non-null.
    if (programLink_) return games->onProgramPacket(connection, received);
    switch (received.type) {
        case net::msg::kGameServerLoginRequest:
            handleLogin(connection, received);
            break;
        case net::msg::kEnterRoomRequest:
            handleEnter(connection, received);
            break;
        case net::msg::kLeaveRoomNotice:
            // The user is the one logged in here, whatever number the notice names.
            if (net::UnpackAs<net::LeaveRoomNotice>(received)) handleLeave(connection);
            break;
        case net::msg::kHeartbeat:
            break;  // keeps the link open; nothing to answer
        default:
            if (RoomService::IsRoomRequest(received.type)) {
                handleRoomRequest(connection, received);
                break;
            }
            LogDebug("game server ignores message type " + std::to_string(received.type));
            break;
    }
}

void GameServerConnection::onClosed(Connection& connection) {
    // A program link never logs in, so only the table games hear that it closed.
    if (programLink_) return servers_.tableGames()->onProgramClosed(connection);
    // A link that closed before logging in holds nothing.
    if (!user_) return;
    servers_.lobbyClosed(server_.serverId, connection);
    // The room is left only when it is held through this link; a room entered through another link
    // of the user stays.
    if (servers_.holdsRoom(*user_, connection)) {
        LogInfo("user " + std::to_string(*user_) + " lost the link to game server " +
                std::to_string(server_.serverId));
        handleLeave(connection);
    }
}

void GameServerConnection::handleLogin(Connection& connection, const net::Packet& received) {
    // One login per link: a second would let one link speak for two users.
    if (loginStarted_) return;
    auto request = net::UnpackAs<net::GameServerLoginRequest>(received);
    if (!request) return;
    // Set before any check, so even a refused or throttled login is the link's only one.
    loginStarted_ = true;
    net::HallAuthBody asLogin;
    asLogin.clientKind = request->clientKind;
    asLogin.accountName = request->accountName;
    asLogin.password = request->password;
    auto begun = servers_.logins().beginLogin(asLogin);
    if (std::holds_alternative<LoginOutcome>(begun)) {
        // beginLogin finished without a password check, so the link is answered with bad
        // credentials and reading was never held.
        loginChecked(connection, received, std::nullopt, {}, false);
        return;
    }
    // Shared, so the timer or worker callback can keep the attempt and the request after this
    // method returns.
    auto attempt = std::make_shared<LoginAttempt>(std::get<LoginAttempt>(std::move(begun)));
    auto requestCopy = std::make_shared<net::Packet>(received);
    LoginGuards& guards = servers_.guards();
    // No further packet from this link is handled until the login is answered. Each path that
    // answers resumes reading.
    connection.holdReading();
    const auto wait = guards.throttle.waitBefore(attempt->throttleKey, connection.peerHost());
    // When throttled, no check runs and attemptStarted is not recorded; after the wait the login
    // is refused.
    if (wait > LoginThrottle::Duration::zero()) {
        // As on the login port: after the wait the guess is refused unchecked.
        auto timer = std::make_shared<asio::steady_timer>(guards.loop, wait);
        timer->async_wait([this, self = connection.shared_from_this(), timer, requestCopy,
                           attempt](std::error_code ec) {
            // self keeps the connection alive; a link closed during the wait gets no answer.
            if (ec || !self->isOpen()) return;
            loginChecked(*self, *requestCopy, std::nullopt, {}, false);
            self->resumeReading();
        });
        return;
    }
    // An attempt is recorded only when a password check really runs.
    guards.throttle.attemptStarted(attempt->throttleKey, connection.peerHost());
    guards.workers.run<bool>(
        connection.peerHost(),
        [attempt] { return VerifyPassword(attempt->password, attempt->hashToCheck); },
        [this, self = connection.shared_from_this(), requestCopy,
         attempt](std::optional<bool> matches) {
            if (!self->isOpen()) return;
            // A match counts only when the account name resolved to a number. A worker that gave
            // no result counts as a failure.
            const bool ok = matches.value_or(false) && attempt->accountNumber.has_value();
            // The throttle hears of the success before the reply goes out.
            if (ok) servers_.guards().throttle.succeeded(attempt->throttleKey, self->peerHost());
            // An exception from loginChecked closes the link and does not reach the loop.
            try {
                loginChecked(*self, *requestCopy, attempt->accountNumber, attempt->password, ok);
            } catch (const std::exception& e) {
                LogWarning(std::string("game server login failed: ") + e.what());
                self->close();
                return;
            }
            self->resumeReading();
        });
}

void GameServerConnection::loginChecked(Connection& connection, const net::Packet& request,
                                        std::optional<int32_t> accountNumber,
                                        const std::string& password, bool matches) {
    net::game_login::Reply reply;
    // The reply stays bad credentials unless an account survives the checks below.
    reply.result = net::login::kBadCredentials;
    std::optional<Account> account;
    if (matches && accountNumber) account = servers_.accounts().findByNumber(*accountNumber);
    // Without an account, the reply carries the number the request had.
    int32_t number = request.userNumber;
    // An account with a machine lock is refused unless a hall login for it came from this host.
    if (account && !servers_.accounts().machineLock(account->number).empty() &&
        !servers_.guards().hallLogins.cameFrom(account->number, connection.peerHost())) {
        // Locked to its machines, and no hall login from here: as the login server says.
        reply.result = net::login::kOtherMachine;
        account.reset();
    }
    if (account) {
        number = account->number;
        // The weakness test takes the password as sent and the account name in GBK; a weak
        // password is accepted with a notice.
        const bool weak = IsWeakPassword(password, net::Utf8ToGbk(account->name));
        reply.result = weak ? net::login::kAcceptedWithNotice : net::login::kAccepted;
        reply.notice = weak ? net::Utf8ToGbk(kWeakPasswordNotice) : std::string();
        reply.gameVersion = net::Utf8ToGbk(server_.version);
    }
    net::GameServerLoginReply message = net::game_login::ToLayout(reply);
    Answer(connection, request, message, number);
    LogInfo("game server " + std::to_string(server_.serverId) + " login from " +
            connection.peerHost() + ": result " + std::to_string(reply.result));
    // Only a success sets user_ and registers the link, first for the lobby and then as a login.
    if (!account) return;
    user_ = account->number;
    servers_.lobbyOpened(server_.serverId, connection, *user_);
    servers_.loggedIn(*user_, connection);
}

void GameServerConnection::handleEnter(Connection& connection, const net::Packet& received) {
    auto layout = net::UnpackAs<net::EnterRoomRequest>(received);
    if (!layout || !user_) return;
    const net::room_entry::Request request = net::room_entry::FromLayout(*layout);
    const RoomKey room{request.server, request.room};
    net::room_entry::Reply reply;
    // The order of the checks: a room already held here, then the host's entry rate, then the
    // rules of GameServers for the room.
    if (servers_.holdsRoom(*user_, connection)) {
        reply = net::room_entry::Refusal(net::Utf8ToGbk(kInAnotherRoom));
    } else if (!servers_.roomEntries().allow(connection.peerHost())) {
        reply = net::room_entry::Refusal(net::Utf8ToGbk(kTooManyEntries));
    } else {
        const auto account = servers_.accounts().findByNumber(*user_);
        // A user with no account found enters with 0 silver.
        const int64_t silver = account ? account->silver : 0;
        switch (servers_.enterRoom(server_.serverId, connection, *user_, room, silver)) {
            case EntryResult::kEntered:
                reply.text = std::string(net::room_entry::kEntered);
                break;
            case EntryResult::kUnknownRoom:
                reply = net::room_entry::Refusal(net::Utf8ToGbk(kUnknownRoom));
                break;
            case EntryResult::kFull:
                reply = net::room_entry::Refusal(net::Utf8ToGbk(kRoomFull));
                break;
            case EntryResult::kTooLittleSilver:
                reply = net::room_entry::Refusal(
                    net::Utf8ToGbk(
                        TooLittleSilver(servers_.occupancy().limits(room)->minimumSilver)),
                    net::Utf8ToGbk(servers_.settings().webBase + "/client/server_money.aspx"));
                break;
            case EntryResult::kInAnotherRoom:
                reply = net::room_entry::Refusal(net::Utf8ToGbk(kInAnotherRoom));
                break;
        }
    }
    net::EnterRoomReply message = net::room_entry::ToLayout(reply);
    Answer(connection, received, message, *user_);
    // The user hears of the entry before the count update it brings.
    if (reply.entered()) servers_.announceEntry(room, *user_);
    LogInfo("user " + std::to_string(*user_) + " asks for room " + std::to_string(room.server) +
            "/" + std::to_string(room.room) + ": " + EscapeForLog(net::GbkToUtf8(reply.message())));
}

void GameServerConnection::handleLeave(Connection& connection) {
    if (!user_) return;
    // The connection is passed so the room is left only for this link.
    servers_.leaveRoom(*user_, &connection);
}

void GameServerConnection::handleRoomRequest(Connection& connection, const net::Packet& received) {
    RoomService* rooms = servers_.rooms();
    // Ignored unless the user has logged in and holds a room through this link.
    if (!user_ || !rooms || !servers_.holdsRoom(*user_, connection)) return;
    // Every type but kMsg25 goes straight to the room service.
    if (received.type != net::msg::kMsg25) return rooms->handle(*user_, received);
    // The room page opens in the room the user entered here, and no other.
    const auto room = servers_.occupancy().roomOf(*user_);
    if (!room) return;
    RoomLink link;
    link.address = connection.peerHost();
    // The link is held weakly, so after the connection is closed or gone, sends are dropped
    // instead of keeping it alive.
    link.send = [weak = connection.weak_from_this()](net::Packet& message) {
        if (auto c = weak.lock(); c && c->isOpen()) c->send(message);
    };
    rooms->open(*user_, *room, received, std::move(link));
}

}  // namespace centre
