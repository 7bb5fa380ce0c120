#pragma once
// The table settings as the settings dialog shows them, and the rules of its "更  改": the
// password is trimmed and must hold 1 to 12 GBK bytes when its box is checked; an unchecked
// box sends no password. The dialog's three check boxes show the inverse of the stored flags.
#include <QString>
#include <optional>

#include "net/messages/room.h"

namespace hall::room {

struct SettingsForm {
    bool refuseSameAddress = false;  // "不与IP地址相同的用户同桌"
    bool refuseBlackListed = false;  // "不与黑名单里的用户同桌"
    bool friendsNotLimited = false;  // "我的好友不受IP限制"
    bool passwordChecked = false;    // "桌子密码："
    QString password;
    int invitations = 0;  // 0 all, 1 friends only, 2 none
    QString bossKey;      // one character or empty
    bool operator==(const SettingsForm&) const = default;
};

inline constexpr int kTablePasswordMaxBytes = 12;
inline constexpr int kBossKeyMaxLength = 1;

SettingsForm FormFrom(const net::room::TableSettings& stored);
// The settings a valid form stands for (texts in GBK), with the own name for 119.
net::room::TableSettings SettingsFromForm(const SettingsForm& form, const QString& ownName);

// Trims the password and checks it; the text to show when the form may not be sent.
std::optional<QString> ValidateSettingsForm(SettingsForm& form);

// The table password needs a member tier.
constexpr bool MayUseTablePassword(int vipTier) { return vipTier != 0; }

}  // namespace hall::room
