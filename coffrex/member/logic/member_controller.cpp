/*
 * Runs the membership page's logic. Start and each successful reply go through applyTier, which
 * enables the choices and selects the initial one for the account's tier, and Choose derives the
 * purchase action from the rules. Purchase asks for confirmation, then sends the tier, one month
 * and the action. A successful reply updates the account, reapplies the tier and shows a message,
 * and the descriptions reload after every membership reply that unpacks.
 */
#include "coffrex/member/logic/member_controller.h"

#include "coffrex/app/logic/silver_update.h"
#include "net/service/service_messages.h"
#include "platform/gbk_text.h"

namespace coffrex::member {

namespace svc = net::service;

MemberController::MemberController(Account& account, RequestSink& sink, MemberView& view)
    : account_(account), sink_(sink), view_(view) {}

void MemberController::Start() { applyTier(); }

void MemberController::applyTier() {
    const int tier = account_.tier();
    view_.SetChoicesEnabled(ChoiceEnabled(tier, 0), ChoiceEnabled(tier, 1), ChoiceEnabled(tier, 2));
    Choose(InitialChoice(tier));
}

void MemberController::Choose(int choice) {
    choice_ = choice;
    view_.SetChoice(choice);
    // Where the table keeps the previous action, that choice is disabled anyway.
    if (const Action next = ActionFor(account_.tier(), choice); next != Action::kNone) {
        action_ = next;
    }
    view_.SetPurchase(ActionCaption(action_), action_ != Action::kNone);
}

void MemberController::Purchase(bool autoRenew) {
    if (action_ == Action::kNone) return;
    if (!view_.Ask(QStringLiteral("加入会员需要银子，您确认要加入吗？"))) return;
    svc::Membership request;
    request.userNumber = account_.userNumber();
    request.userName = ToGbk(account_.userName());
    request.loginPassword = ToGbk(account_.password());
    // Choices count from 0 and tiers from 1, so choice 0 sends tier 1.
    request.tier = choice_ + 1;
    request.months = 1;
    request.autoRenew = autoRenew;
    request.action = static_cast<int32_t>(action_);
    auto message = svc::ToLayout(request);
    sink_.Send(message);
}

void MemberController::HandlePacket(const net::Packet& packet) {
    // Silver updates are consumed first, and all other packets except membership replies are
    // ignored.
    if (TakeSilverUpdate(packet, account_)) return;
    if (packet.type != svc::msg::kMembershipReply) return;
    const auto layout = net::UnpackAs<svc::MembershipReplyMsg>(packet);
    if (!layout) return;
    const svc::MembershipReply reply = svc::FromLayout(*layout);
    if (!reply.success) {
        view_.ShowMessage(QStringLiteral("加入会员未成功，请确认帐户内是否有足够的银子数"));
    } else {
        account_.setMembership(reply.tier, FromGbk(reply.expiry));
        applyTier();
        view_.ShowMessage(QStringLiteral("成功加入会员服务，祝您玩得愉快！"));
    }
    view_.ReloadDescriptions();
}

}  // namespace coffrex::member
