#pragma once
// The room's requests on the hall's game link: queued through the session's hub with the room
// page as the reply receiver (its own route slot), and only while the game link runs.
#include <functional>
#include <memory>

#include "hall/room/logic/room_controller_ports.h"
#include "net/net_session.h"

namespace hall::room {

class SessionRoomLink : public RoomLink {
  public:
    // `receiver` gives the room page's receiver at the time of each request.
    SessionRoomLink(net::NetSession& session,
                    std::function<std::shared_ptr<net::PacketReceiver>()> receiver)
        : session_(session), receiver_(std::move(receiver)) {}

    bool loggedIn() const override { return session_.GameLinkRunning(); }
    void send(net::Packet& request) override { session_.hub().Enqueue(request, receiver_()); }

  private:
    net::NetSession& session_;
    std::function<std::shared_ptr<net::PacketReceiver>()> receiver_;
};

}  // namespace hall::room
