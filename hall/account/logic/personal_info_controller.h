#pragma once
// The personal information dialog: gender, portrait and, when ticked, the login password.
#include "hall/account/logic/account_dialog_controller.h"
#include "hall/account/logic/account_view.h"

namespace hall::account {

class PersonalInfoController : public AccountDialogController {
  public:
    PersonalInfoController(AccountSession& session, PersonalInfoView& view)
        : AccountDialogController(session), view_(view) {}

    void open();
    void toggleChangePassword();
    bool changingPassword() const { return changePassword_; }
    void ok();

  private:
    void handleReply(const net::Packet& packet) override;
    void refuse(const QString& text, std::optional<PersonalInfoView::Box> focus);

    PersonalInfoView& view_;
    bool changePassword_ = false;
    // What was sent, taken over when the centre confirms it.
    int32_t sentFace_ = 0;
    int sentGender_ = 0;
    QString sentPassword_;
};

}  // namespace hall::account
