#include "centre/chat/chat_connection.h"

#include "centre/chat/chat_server.h"
#include "centre/core/connection.h"
#include "centre/core/log.h"
#include "net/gbk.h"
#include "net/messages.h"
#include "net/messages/room_entry.h"

namespace centre {

void ChatConnection::onPacket(Connection& connection, const net::Packet& received) {
    switch (received.type) {
        case net::msg::kMsg1501: {
            if (joined_) return;
            // Filled like the room entry request: the same fields name the user and room.
            auto layout = net::UnpackAs<net::Msg1501>(received);
            if (!layout) return;
            const auto request = net::room_entry::FromLayout(*layout);
            const RoomKey room{request.server, request.room};
            joined_ = server_.join(connection, request.userNumber, room);
            LogInfo("chat join by " + std::to_string(request.userNumber) + " (" +
                    EscapeForLog(net::GbkToUtf8(request.accountName)) + ") to room " +
                    std::to_string(room.server) + "/" + std::to_string(room.room) +
                    (joined_ ? ": joined" : ": not in that room, ignored"));
            if (joined_) connection.stopIdleTimeout();
            break;
        }
        case net::msg::kMsg1504:
            // Leaving the room chat ends the link.
            if (joined_ && net::UnpackAs<net::Msg1504>(received)) connection.close();
            break;
        default:
            LogDebug("chat server ignores message type " + std::to_string(received.type));
            break;
    }
}

void ChatConnection::onClosed(Connection& connection) {
    if (joined_) server_.closed(connection);
}

}  // namespace centre
