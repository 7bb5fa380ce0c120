/*
 * Adapts FrameLinks to a NetSession: the game link counts as up while the session's game link
 * runs, and leave messages go out through the session's hub.
 */
#pragma once
// FrameLinks over the hall's connections.
#include "hall/frame/logic/frame_controller.h"
#include "net/net_session.h"

namespace hall::frame {

class SessionFrameLinks : public FrameLinks {
  public:
    explicit SessionFrameLinks(net::NetSession& session) : session_(session) {}
    bool gameLinkUp() const override { return session_.GameLinkRunning(); }
    void sendLeave(int32_t userNumber, bool beforeExit) override;

  private:
    net::NetSession& session_;
};

}  // namespace hall::frame
