/*
 * Converts the stored table settings to the settings dialog's form and back, and validates a form
 * before it is sent. Each of the three allow flags is inverted on the way in and on the way out.
 * Text fields pass through GBK conversion in both directions.
 */
#include "hall/room/logic/settings_rules.h"

#include "hall/room/logic/room_texts.h"
#include "platform/gbk_text.h"

namespace hall::room {

SettingsForm FormFrom(const net::room::TableSettings& s) {
    SettingsForm form;
    form.refuseSameAddress = s.allowSameAddress == 0;
    form.refuseBlackListed = s.allowBlackListed == 0;
    form.friendsNotLimited = s.friendsLimited == 0;
    form.password = FromGbk(s.password);
    // The password box shows checked exactly when a stored password exists.
    form.passwordChecked = !form.password.isEmpty();
    form.invitations = s.invitations;
    form.bossKey = FromGbk(s.bossKey).left(kBossKeyMaxLength);
    return form;
}

net::room::TableSettings SettingsFromForm(const SettingsForm& form, const QString& ownName) {
    net::room::TableSettings s;
    s.name = ToGbk(ownName);
    // The boss key is cut to one character in both directions.
    s.bossKey = ToGbk(form.bossKey.left(kBossKeyMaxLength));
    // An unchecked box sends an empty password even when the field holds text.
    s.password = form.passwordChecked ? ToGbk(form.password) : std::string();
    s.invitations = form.invitations;
    s.allowSameAddress = form.refuseSameAddress ? 0 : 1;
    s.allowBlackListed = form.refuseBlackListed ? 0 : 1;
    s.friendsLimited = form.friendsNotLimited ? 0 : 1;
    return s;
}

std::optional<QString> ValidateSettingsForm(SettingsForm& form) {
    // The trim happens before the checked test, so the form's password is trimmed in place even
    // when it is unchecked.
    form.password = form.password.trimmed();
    if (!form.passwordChecked) return std::nullopt;
    if (form.password.isEmpty()) return texts::kPasswordEmpty;
    // Counts GBK bytes, where a Chinese character usually takes two, so at most six such
    // characters fit.
    if (GbkByteCount(form.password) > kTablePasswordMaxBytes) return texts::kPasswordLength;
    return std::nullopt;
}

}  // namespace hall::room
