#pragma once
// The points exchange dialog: mode 0 turns all points of the current game into silver (from
// 10000 points on, less the centre's tenth), mode 1 transfers silver to another player.
#include "hall/account/logic/account_dialog_controller.h"
#include "hall/account/logic/account_view.h"

namespace hall::account {

class PointsExchangeController : public AccountDialogController {
  public:
    PointsExchangeController(AccountSession& session, PointsExchangeView& view)
        : AccountDialogController(session), view_(view) {}

    enum class Mode { kExchange = 0, kTransfer = 1 };
    void open();
    void switchMode(Mode mode);
    void ok();
    Mode mode() const { return mode_; }

  private:
    void handleReply(const net::Packet& packet) override;
    void ownSilverChanged() override;
    void enterExchangeMode();
    void sendTransfer();

    PointsExchangeView& view_;
    Mode mode_ = Mode::kExchange;
    bool inRoom_ = false;
};

}  // namespace hall::account
