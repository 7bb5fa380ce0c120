/*
 * Turns the profile page's input into one ProfileChange request and applies the server's reply to
 * the account. Start fills the view from Account. Submit first checks an optional password change
 * against the bank password rules and only then sends. HandlePacket waits for the reply and
 * commits the sex and face remembered at Submit only when the change succeeded.
 */
#include "coffrex/profile/logic/profile_controller.h"

#include <algorithm>

#include "coffrex/app/logic/silver_update.h"
#include "net/service/service_messages.h"
#include "platform/gbk_text.h"

namespace coffrex::profile {

namespace svc = net::service;

ProfileController::ProfileController(Account& account, RequestSink& sink, ProfileView& view)
    : account_(account), sink_(sink), view_(view) {}

void ProfileController::Start() {
    // Stored face numbers start at 1 and list positions at 0; out-of-range faces are clamped, so
    // face 0 gives position 0 and face 200 gives position 133.
    const int faceIndex = std::clamp(account_.face() - 1, 0, kFacePictures - 1);
    // Stored sex 1 becomes index 0; every other value becomes index 1.
    view_.ShowProfile(account_.userName(), account_.sex() == 1 ? 0 : 1, faceIndex);
    // Starts with the password boxes disabled and empty.
    SetChangePassword(false);
}

void ProfileController::SetChangePassword(bool ticked) {
    view_.SetPasswordBoxesEnabled(ticked);
    view_.ClearPasswordBoxes(bank::ClearBoxes::kAll);
}

void ProfileController::Submit(const ProfileInput& input) {
    if (input.changePassword) {
        // A refusal carries the message and which boxes to clear; nothing is sent in that case.
        if (const auto refusal =
                bank::CheckChangePassword(input.oldPassword, input.newPassword, input.confirmation,
                                          svc::kNewLoginPasswordMinBytes)) {
            view_.ShowMessage(refusal->text);
            view_.ClearPasswordBoxes(refusal->clear);
            return;
        }
    }
    svc::ProfileChange request;
    request.userNumber = account_.userNumber();
    request.userName = ToGbk(account_.userName());
    // The inverse of Start's mapping: index 0 sends 1, index 1 sends 0.
    request.gender = input.sexIndex == 0 ? 1 : 0;
    request.face = input.faceIndex + 1;
    request.changePassword = input.changePassword;
    // Passwords are only filled in, trimmed and converted to GBK, when a change was asked for.
    if (input.changePassword) {
        request.oldPassword = ToGbk(input.oldPassword.trimmed());
        request.newPassword = ToGbk(input.newPassword.trimmed());
    }
    // Remembered because the reply carries only a result code, yet success must update the
    // account.
    pendingSex_ = request.gender;
    pendingFace_ = request.face;
    auto message = svc::ToLayout(request);
    sink_.Send(message);
}

void ProfileController::HandlePacket(const net::Packet& packet) {
    // Silver updates are taken first and end the handling of that packet.
    if (TakeSilverUpdate(packet, account_)) return;
    if (packet.type != svc::msg::kProfileChangeReply) return;
    const auto layout = net::UnpackAs<svc::ProfileChangeReplyMsg>(packet);
    if (!layout) return;
    const int32_t result = svc::FromLayout(*layout).result;
    if (result == svc::kProfileChanged) {
        account_.setProfile(pendingSex_, pendingFace_);
        view_.ShowMessage(QStringLiteral("个人信息修改成功，请重新登录游戏大厅！"));
    } else if (svc::IsWrongOldPassword(result)) {
        view_.ShowMessage(QStringLiteral("旧密码不正确，修改失败！"));
    } else {
        // Any other result code is ignored and leaves the boxes as they are.
        return;
    }
    // Reached only on success or a wrong old password.
    view_.ClearPasswordBoxes(bank::ClearBoxes::kAll);
}

}  // namespace coffrex::profile
