#pragma once
// The recharge dialog: a 12-digit card number and its 6-digit password.
#include "hall/account/logic/account_dialog_controller.h"
#include "hall/account/logic/account_view.h"

namespace hall::account {

class RechargeController : public AccountDialogController {
  public:
    RechargeController(AccountSession& session, RechargeView& view)
        : AccountDialogController(session), view_(view) {}

    void ok();

  private:
    void handleReply(const net::Packet& packet) override;

    RechargeView& view_;
};

}  // namespace hall::account
