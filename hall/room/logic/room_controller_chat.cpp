/*
 * Sends the room's chat requests and filters incoming chat lines. Joins use the login values held
 * in values_, while calls and invitations read the current server and room from the controller at
 * call time. Every request is dropped when the link is not logged in. Invitations go to the
 * controller and stop there, private lines go on only when the controller accepts them, and other
 * lines go straight to lines.
 */
#include "hall/room/logic/room_controller_chat.h"

#include "hall/room/logic/room_controller.h"
#include "net/messages/chat.h"
#include "platform/gbk_text.h"

namespace hall::room {

RoomChatLink::RoomChatLink(RoomLink& link, RoomController& room, ChatJoinValues values)
    : link_(link), room_(room), values_(std::move(values)) {}

void RoomChatLink::joinRoomChat(int32_t server, int32_t room) {
    net::chat::Join join;
    join.userNumber = values_.userNumber;
    join.gender = values_.gender;
    join.server = server;
    join.room = room;
    join.face = values_.face;
    join.name = ToGbk(values_.accountName);
    join.password = ToGbk(values_.password);
    auto request = net::chat::ToLayout(join);
    if (link_.loggedIn()) link_.send(request);
}

void RoomChatLink::callUser(int32_t user) {
    // Read at call time, so a call follows whatever room the controller has open.
    const RoomIdentity& at = room_.model().identity;
    net::chat::Call call;
    call.caller = values_.userNumber;
    call.called = user;
    call.server = at.server;
    call.room = at.room;
    auto request = net::chat::ToCallRequest(call);
    if (link_.loggedIn()) link_.send(request);
}

void RoomChatLink::inviteUser(int32_t user, int32_t ownTable) {
    const RoomIdentity& at = room_.model().identity;
    net::chat::Invitation invitation;
    invitation.inviter = values_.userNumber;
    invitation.invited = user;
    invitation.server = at.server;
    invitation.room = at.room;
    invitation.table = ownTable;
    auto request = net::chat::ToInviteRequest(invitation);
    if (link_.loggedIn()) link_.send(request);
}

void RoomChatLink::openPrivateChat(int32_t user, const QString& name) {
    if (privateChat) privateChat(user, name);
}

void RoomChatLink::chatPacket(const net::Packet& packet) {
    switch (packet.type) {
        case net::msg::kMsg1512: {
            const auto layout = net::UnpackAs<net::Msg1512>(packet);
            // A packet that fails to unpack is dropped without reaching lines.
            if (!layout) return;
            const net::chat::Invitation in = net::chat::InvitationFrom(*layout);
            // An invitation is not handed to lines.
            room_.invitationArrived(FromGbk(in.inviterName), FromGbk(in.invitedName), in.table);
            return;
        }
        case net::msg::kMsg1511: {
            const auto layout = net::UnpackAs<net::Msg1511>(packet);
            if (!layout) return;
            if (!room_.privateLineArrived(net::chat::WhisperFrom(*layout).sender)) return;
            break;
        }
        default:
            break;
    }
    // Lines reach the pane only if a receiver is set.
    if (lines) lines(packet);
}

}  // namespace hall::room
