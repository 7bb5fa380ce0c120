#include "coffrex/member/logic/membership_rules.h"

#include <algorithm>

#include "net/service/service_messages.h"

namespace coffrex::member {
namespace {

int ClampTier(int tier) { return std::clamp(tier, 0, 4); }

}  // namespace

bool ChoiceEnabled(int tier, int choice) {
    if (choice < 0 || choice > 2) return false;  // the fourth tier is never offered
    const int t = std::max(ClampTier(tier), 1);  // a non-member may pick any tier, like blue
    return choice + 1 >= t;
}

int InitialChoice(int tier) {
    const int t = ClampTier(tier);
    return t <= 1 ? 0 : t - 1;
}

Action ActionFor(int tier, int choice) {
    // The server decides by the same rule; it lives with the membership message.
    const auto action = net::service::MembershipAction(ClampTier(tier), choice + 1);
    return action ? static_cast<Action>(*action) : Action::kNone;
}

QString ActionCaption(Action action) {
    switch (action) {
        case Action::kJoin:
            return QStringLiteral("会员加入");
        case Action::kRenew:
            return QStringLiteral("会员延期");
        case Action::kUpgrade:
            return QStringLiteral("会员升级");
        case Action::kNone:
            break;
    }
    return QStringLiteral("加入会员");
}

}  // namespace coffrex::member
