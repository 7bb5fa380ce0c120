/*
 * Drives the personal information dialog: ok() checks the password boxes, sends one change-info
 * request and remembers what was sent. handleReply applies those values to the session only when
 * the server confirms the change.
 */
#include "hall/account/logic/personal_info_controller.h"

#include "hall/account/logic/account_texts.h"
#include "platform/gbk_text.h"

namespace hall::account {
namespace acc = net::account;
using Box = PersonalInfoView::Box;

void PersonalInfoController::open() {
    changePassword_ = false;
    view_.setPasswordBoxesEnabled(false);
    view_.clearPasswordBoxes();
}

void PersonalInfoController::toggleChangePassword() {
    changePassword_ = !changePassword_;
    view_.setPasswordBoxesEnabled(changePassword_);
    // Every switch empties the boxes, so turning password change on always starts from blank
    // boxes.
    view_.clearPasswordBoxes();
}

void PersonalInfoController::refuse(const QString& text, std::optional<Box> focus) {
    view_.showMessage(text);
    view_.clearPasswordBoxes();
    if (focus) view_.focus(*focus);
}

void PersonalInfoController::ok() {
    // The old password is trimmed before the check, while the new one is taken as typed.
    const QString oldPassword = view_.password(Box::kOld).trimmed();
    const QString newPassword = view_.password(Box::kNew);
    if (changePassword_) {
        // Checks run in order and stop at the first refusal; each refusal empties all three boxes.
        if (oldPassword.isEmpty())
            return refuse(QString::fromUtf8(texts::kOldPasswordEmpty), Box::kOld);
        if (newPassword.isEmpty() || newPassword.size() < acc::kNewLoginPasswordMinBytes)
            return refuse(QString::fromUtf8(texts::kNewPasswordShort), Box::kNew);
        if (newPassword != view_.password(Box::kConfirm))
            return refuse(QString::fromUtf8(texts::kPasswordsDiffer), Box::kNew);
    }
    const acc::AccountContext context = session_.context();
    acc::ProfileChange change;
    change.userNumber = context.userNumber;
    change.userName = context.accountName;
    // The view's index 0 (male) is sent as gender 1, and index 1 as 0.
    change.gender = view_.genderIndex() == 0 ? 1 : 0;
    // Faces are numbered from 1: portrait index 0 sends face 1.
    change.face = view_.portraitIndex() + 1;
    change.changePassword = changePassword_;
    if (changePassword_) {
        change.oldPassword = ::ToGbk(oldPassword);
        change.newPassword = ::ToGbk(newPassword);
    }
    auto request = acc::ToChangeInfo(change);
    // The sent values are kept only when the request went out, so that the reply can apply them.
    if (!send(request)) return;
    sentFace_ = change.face;
    sentGender_ = change.gender;
    sentPassword_ = changePassword_ ? newPassword : QString();
}

void PersonalInfoController::handleReply(const net::Packet& packet) {
    if (packet.type == net::msg::kChangeInfoReply) {
        const auto layout = net::UnpackAs<net::ChangeInfoReply>(packet);
        if (!layout) return;
        // A wrong old password leaves the dialog open with empty boxes; reply values other than
        // these two are ignored.
        if (acc::IsWrongOldPassword(layout->value)) {
            view_.showMessage(QString::fromUtf8(texts::kOldPasswordWrong));
            view_.clearPasswordBoxes();
        } else if (layout->value == acc::kInfoChanged) {
            session_.profileChanged(sentFace_, sentGender_, sentPassword_);
            view_.showMessage(QString::fromUtf8(texts::kInfoChanged));
            view_.closeDialog();
        }
        return;
    }
    if (packet.type == net::msg::kMsg120) {
        const auto layout = net::UnpackAs<net::Msg120>(packet);
        if (!layout) return;
        // Any nonzero 120 value counts as a changed password, and either answer closes the dialog.
        view_.showMessage(QString::fromUtf8(layout->value != 0 ? texts::kPasswordChanged
                                                               : texts::kPasswordNotChanged));
        view_.closeDialog();
    }
}

}  // namespace hall::account
