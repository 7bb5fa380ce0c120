#pragma once
// The account dialogs' session over the hall's real one: the net session's game link, the
// hall's session values, the game list and the frame's silver display.
#include "hall/account/logic/account_session.h"
#include "hall/app/logic/hall_state.h"
#include "hall/lobby/logic/game_catalogue.h"
#include "hall/lobby/logic/lobby_ports.h"
#include "net/net_session.h"

namespace hall::account {

class HallAccountSession : public AccountSession {
  public:
    HallAccountSession(net::NetSession& session, app::HallState& state,
                       const lobby::GameCatalogue& catalogue, lobby::FramePort& frame)
        : session_(session), state_(state), catalogue_(catalogue), frame_(frame) {}

    bool loggedIn() const override;
    net::account::AccountContext context() const override;
    std::string passwordGbk() const override;
    void send(net::Packet& request, const std::shared_ptr<net::PacketReceiver>& receiver) override;
    QString currentGameName() const override;
    int32_t ownSilver() const override { return state_.login.silver; }
    void takeSilverUpdate(const net::Packet& packet) override;
    void profileChanged(int32_t face, int gender, const QString& newPassword) override;

  private:
    net::NetSession& session_;
    app::HallState& state_;
    const lobby::GameCatalogue& catalogue_;
    lobby::FramePort& frame_;
};

// The silver rule of the account dialogs: a 101 for the own user replaces the own silver,
// except in match rooms (kinds 2 and 3), whose silver is the match's. Returns the new silver
// when it was taken.
std::optional<int32_t> OwnSilverFrom(const net::Packet& packet, int32_t ownNumber, int roomKind);

}  // namespace hall::account
