/*
 * Adapts the hall's shared state, net session, game catalogue and frame to the AccountSession the
 * dialogs use. Reads come from HallState, and only takeSilverUpdate and profileChanged write back
 * to it.
 */
#include "hall/account/logic/hall_account_session.h"

#include "net/messages/room.h"
#include "platform/gbk_text.h"

namespace hall::account {

std::optional<int32_t> OwnSilverFrom(const net::Packet& packet, int32_t ownNumber, int roomKind) {
    const auto layout = net::UnpackAs<net::Msg101>(packet);
    // A packet that does not unpack as a 101 yields nothing, as does a match room of kind 2 or 3.
    if (!layout || roomKind == 2 || roomKind == 3) return std::nullopt;
    const net::room::UserFigures figures = net::room::FromLayout101(*layout);
    if (figures.userNumber != ownNumber) return std::nullopt;
    return figures.silver;
}

bool HallAccountSession::loggedIn() const {
    // Server 0 means not logged in to a game server, and the game link must also be running.
    return state_.currentServer != 0 && session_.GameLinkRunning();
}

net::account::AccountContext HallAccountSession::context() const {
    net::account::AccountContext c;
    c.userNumber = state_.login.userNumber;
    c.accountName = ::ToGbk(state_.login.accountName);
    c.game = state_.currentGame;
    c.server = state_.currentServer;
    c.room = state_.currentRoom;
    c.gender = state_.login.gender;
    return c;
}

std::string HallAccountSession::passwordGbk() const { return ::ToGbk(state_.login.password); }

void HallAccountSession::send(net::Packet& request,
                              const std::shared_ptr<net::PacketReceiver>& receiver) {
    // When not logged in, the request is dropped without being queued.
    if (!loggedIn()) return;
    session_.hub().Enqueue(request, receiver);
}

QString HallAccountSession::currentGameName() const {
    // No server or no room gives an empty name, as does a game missing from the catalogue.
    if (state_.currentServer == 0 || state_.currentRoom == 0) return {};
    const gamelist::GameEntry* game = catalogue_.gameById(state_.currentGame);
    return game ? QString::fromStdString(game->name) : QString();
}

void HallAccountSession::takeSilverUpdate(const net::Packet& packet) {
    const gamelist::RoomEntry* room = catalogue_.roomOf(state_.currentServer, state_.currentRoom);
    // An unknown room counts as kind 0, so the update is taken.
    const int kind = room ? room->roomKind : 0;
    if (const auto silver = OwnSilverFrom(packet, state_.login.userNumber, kind)) {
        state_.login.silver = *silver;
        frame_.showOwnSilver(*silver);
    }
}

void HallAccountSession::profileChanged(int32_t face, int gender, const QString& newPassword) {
    state_.login.faceNumber = face;
    state_.login.gender = gender;
    if (!newPassword.isEmpty()) state_.login.password = newPassword;
}

}  // namespace hall::account
