/*
 * Drives one chat link: until a join succeeds only message 1501 is acted on, and after it the
 * link's user number is fixed for good. Each later message is unpacked, its sender checked against
 * that user, and handed to the shared ChatServer with the joined number rather than the claimed
 * one. A joined link's close tells the server to forget its member; a link that never joined has
 * nothing to forget.
 */
#include "centre/chat/chat_connection.h"

#include "centre/chat/chat_server.h"
#include "centre/core/connection.h"
#include "centre/core/log.h"
#include "net/gbk.h"
#include "net/messages/chat.h"

namespace centre {
namespace chat = net::chat;

void ChatConnection::handleJoin(Connection& connection, const net::Packet& received) {
    auto layout = net::UnpackAs<net::Msg1501>(received);
    if (!layout) return;
    const chat::Join request = chat::JoinFrom(*layout);
    // The server checks the room and the client address and keeps the join's route slot for every
    // reply to this user.
    const bool joined = server_.join(connection, request, received.routeSlot);
    LogInfo("chat join by " + std::to_string(request.userNumber) + " (" +
            EscapeForLog(net::GbkToUtf8(request.name)) + ") to room " +
            std::to_string(request.server) + "/" + std::to_string(request.room) +
            (joined ? ": joined" : ": not in that room, ignored"));
    if (!joined) return;
    // `user_` is set only after the server accepts, and the idle timeout stops only then, so a
    // refused join leaves the link free to try again until it goes quiet.
    user_ = request.userNumber;
    connection.stopIdleTimeout();
}

bool ChatConnection::ownMessage(const net::Packet& received, int32_t claimedSender) const {
    // Both the header's user number and the body's sender field must equal the joined user, e.g.
    // joined as 42, a header of 42 with sender 43 is dropped. Only reached once `user_` is set,
    // since it is dereferenced without a check.
    if (received.userNumber == *user_ && claimedSender == *user_) return true;
    LogInfo("chat: user " + std::to_string(*user_) + " sent type " + std::to_string(received.type) +
            " as " + std::to_string(claimedSender) + "; dropped");
    return false;
}

void ChatConnection::onPacket(Connection& connection, const net::Packet& received) {
    if (!user_) {
        // Any other type before a join is dropped without a log.
        if (received.type == net::msg::kMsg1501) handleJoin(connection, received);
        return;
    }
    const int32_t user = *user_;
    switch (received.type) {
        case net::msg::kMsg1503:
        // Both types share one body layout; the type alone picks a room line or a paid loudspeaker
        // line.
        case net::msg::kMsg1517: {
            auto layout = net::UnpackAs<net::GeneralBody>(received);
            // A body that does not unpack is dropped without an answer, here and in each case
            // below.
            if (!layout) return;
            const chat::RoomLine line = chat::RoomLineFrom(*layout);
            if (!ownMessage(received, line.sender)) return;
            if (received.type == net::msg::kMsg1503)
                server_.roomLine(user, line);
            else
                server_.loudspeaker(user, line);
            break;
        }
        case net::msg::kMsg1519: {
            auto layout = net::UnpackAs<net::Msg1519>(received);
            if (!layout) return;
            const chat::BlessingRequest request = chat::BlessingRequestFrom(*layout);
            if (ownMessage(received, request.sender)) server_.blessing(user, request);
            break;
        }
        case net::msg::kMsg1507: {
            auto layout = net::UnpackAs<net::Msg1507>(received);
            if (!layout) return;
            const chat::Call call = chat::CallFrom(*layout);
            if (ownMessage(received, call.caller)) server_.call(user, call);
            break;
        }
        case net::msg::kMsg1508: {
            auto layout = net::UnpackAs<net::Msg1508>(received);
            if (!layout) return;
            const chat::Whisper whisper = chat::WhisperFrom(*layout);
            if (ownMessage(received, whisper.sender)) server_.whisper(user, whisper);
            break;
        }
        case net::msg::kMsg1509: {
            auto layout = net::UnpackAs<net::Msg1509>(received);
            if (!layout) return;
            const chat::Invitation invitation = chat::InvitationFrom(*layout);
            if (ownMessage(received, invitation.inviter)) server_.invite(user, invitation);
            break;
        }
        case net::msg::kMsg1504:
            // Leaving the room chat ends the link.
            if (auto layout = net::UnpackAs<net::Msg1504>(received);
                layout && chat::LeavingUser(*layout) == user)
                connection.close();
            break;
        default:
            LogDebug("chat server ignores message type " + std::to_string(received.type));
            break;
    }
}

void ChatConnection::onClosed(Connection& connection) {
    if (user_) server_.closed(connection);
}

}  // namespace centre
