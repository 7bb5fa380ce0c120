// The settings exchange: asking for the stored settings, changing them, and the result.
#include "hall/room/logic/room_controller.h"
#include "hall/room/logic/room_controller_figures.h"
#include "hall/room/logic/room_controller_rules.h"
#include "hall/room/logic/room_texts.h"
#include "platform/gbk_text.h"

namespace hall::room {

namespace r = net::room;
using namespace figures;

// The view first shows the cached settings_. The request then asks the server for the stored
// settings, and onStoredSettings redraws the view with them. Any change still awaiting a result is
// dropped.
void RoomController::openSettings(SettingsView* view) {
    settingsView_ = view;
    pendingSettings_.reset();
    if (view) view->showSettings(FormFrom(settings_));
    auto request = net::room::AskSettingsRequest(model_.own.number, ToGbk(model_.own.name));
    send(request);
}

void RoomController::settingsClosed() {
    settingsView_ = nullptr;
    // With no pending change, a late result (120) is ignored by onSettingsResult.
    pendingSettings_.reset();
}

bool RoomController::mayTogglePassword() {
    // A user refused by MayUseTablePassword sees a 5-second notice, and the toggle is refused.
    if (MayUseTablePassword(model_.own.vip)) return true;
    RoomNotice notice;
    notice.text = texts::kPasswordForVipOnly;
    notice.compact = true;
    notice.icon = 4;
    notice.countdownSeconds = 5;
    dialogs_.showNotice(notice);
    return false;
}

bool RoomController::changeSettings(SettingsForm form) {
    // A form that the validation refuses is shown as a message and nothing is sent.
    if (const std::optional<QString> refusal = ValidateSettingsForm(form)) {
        dialogs_.showMessage(*refusal);
        return false;
    }
    // The form is kept until the result (120) arrives, so the settings are adopted only on
    // success.
    pendingSettings_ = form;
    auto request = net::room::ToChange(SettingsFromForm(form, model_.own.name), model_.own.number);
    send(request);
    return true;
}

void RoomController::onStoredSettings(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg122>(p);
    if (!layout) return;
    settings_ = r::SettingsFrom(*layout);
    if (settingsView_) settingsView_->showSettings(FormFrom(settings_));
    emit storedBossKeyArrived(FromGbk(settings_.bossKey));
}

void RoomController::onSettingsResult(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg120>(p);
    // A result arriving with no pending change is ignored.
    if (!layout || !pendingSettings_) return;
    const SettingsForm form = *pendingSettings_;
    pendingSettings_.reset();
    RoomNotice notice;
    notice.compact = true;
    notice.countdownSeconds = 5;
    // A result value of 0 means failure. The dialog closes only when the notice ends with OK and
    // the view is still open.
    if (layout->value == 0) {
        notice.text = texts::kSettingsFailed;
        notice.icon = 1;
        if (dialogs_.showNotice(notice) && settingsView_) settingsView_->closeSettings();
        return;
    }
    settings_ = SettingsFromForm(form, model_.own.name);
    // An env_ without bindBossKey counts as bound. When binding fails, the settings are still
    // adopted, but the dialog stays open with the hot-key notice.
    const bool bound = !env_.bindBossKey || env_.bindBossKey(form.bossKey);
    notice.icon = 2;
    notice.text = bound ? texts::kSettingsChanged : texts::kHotKeyTaken;
    const bool ok = dialogs_.showNotice(notice);
    if (bound && ok && settingsView_) settingsView_->closeSettings();
}

}  // namespace hall::room
