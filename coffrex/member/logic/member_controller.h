#pragma once
// The membership page: which tiers may be chosen, what buying the chosen one means, the
// question, the request and the server's answer.
#include "coffrex/app/logic/account.h"
#include "coffrex/app/logic/message_view.h"
#include "coffrex/app/logic/service_requests.h"
#include "coffrex/member/logic/membership_rules.h"
#include "net/packet.h"

namespace coffrex::member {

class MemberView : public MessageView {
  public:
    virtual void SetChoicesEnabled(bool blue, bool yellow, bool red) = 0;
    virtual void SetChoice(int choice) = 0;
    // Caption of the purchase button; `enabled` false when nothing can be bought.
    virtual void SetPurchase(const QString& caption, bool enabled) = 0;
    virtual void ReloadDescriptions() = 0;
};

class MemberController {
  public:
    MemberController(Account& account, RequestSink& sink, MemberView& view);

    void Start();
    void Choose(int choice);
    void Purchase(bool autoRenew);
    void HandlePacket(const net::Packet& packet);

    int choice() const { return choice_; }
    Action action() const { return action_; }

  private:
    void applyTier();

    Account& account_;
    RequestSink& sink_;
    MemberView& view_;
    int choice_ = 0;
    Action action_ = Action::kNone;
};

}  // namespace coffrex::member
