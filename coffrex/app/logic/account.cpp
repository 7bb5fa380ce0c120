/*
 * Holds the user's account values, seeded from the start fields and then changed by the setters.
 * Silver, membership and safe-box changes each emit their own signal, while setProfile emits none.
 * HeaderExpiry reads the private flag recording whether the tier start field was the text "0".
 */
#include "coffrex/app/logic/account.h"

#include <array>

namespace coffrex {

Account::Account(const StartFields& fields, QObject* parent)
    : QObject(parent),
      userNumber_(fields.userNumber()),
      userName_(fields.userName),
      password_(fields.password),
      silver_(fields.silver()),
      tier_(fields.tier()),
      expiry_(fields.expiry),
      tierFieldZero_(fields.tierText == u"0"),
      sex_(fields.sex()),
      face_(fields.face()) {}

void Account::setSilver(qint64 silver) {
    silver_ = silver;
    emit silverChanged();
}

void Account::setMembership(int tier, const QString& expiry) {
    tier_ = tier;
    expiry_ = expiry;
    // Once a membership is confirmed, the header shows its expiry rather than the placeholder.
    tierFieldZero_ = false;
    emit tierChanged(tier);
}

void Account::setProfile(int sex, int face) {
    sex_ = sex;
    face_ = face;
}

void Account::setSafeBoxSilver(qint64 silver) {
    safeBoxKnown_ = true;
    safeBoxSilver_ = silver;
    emit safeBoxChanged();
}

QString TierName(int tier) {
    static const std::array<const char16_t*, 5> kNames = {u"普通玩家", u"蓝钻会员", u"黄钻会员",
                                                          u"红钻会员", u"紫钻会员"};
    // Tiers outside 0 to 4, such as -1 or 5, give an empty text.
    if (tier < 0 || tier >= int(kNames.size())) return {};
    return QString::fromUtf16(kNames[size_t(tier)]);
}

QString HeaderExpiry(const Account& account) {
    return account.tierFieldZero_ ? QStringLiteral("(无)") : account.expiry_;
}

QString InstanceName(const QString& programName, const QString& userNumberText) {
    // For example, "prog" and "1024" give "PROG1024".
    return (programName + userNumberText).toUpper();
}

}  // namespace coffrex
