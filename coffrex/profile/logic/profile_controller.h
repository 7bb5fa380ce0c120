#pragma once
// The personal-information page: sex, face and (optionally) the login password in one request.
#include <QString>

#include "coffrex/app/logic/account.h"
#include "coffrex/app/logic/message_view.h"
#include "coffrex/app/logic/service_requests.h"
#include "coffrex/bank/logic/password_rules.h"
#include "net/packet.h"

namespace coffrex::profile {

constexpr int kFacePictures = 134;  // faces 1 to 134

class ProfileView : public MessageView {
  public:
    // User name, the sex choice (0 "男", 1 "女") and the face list position (face - 1).
    virtual void ShowProfile(const QString& userName, int sexIndex, int faceIndex) = 0;
    virtual void SetPasswordBoxesEnabled(bool enabled) = 0;
    // Empties boxes: kAll = the three (focus old), kNewAndConfirm = new and confirmation.
    virtual void ClearPasswordBoxes(bank::ClearBoxes which) = 0;
};

struct ProfileInput {
    int sexIndex = 0;   // 0 "男", 1 "女"
    int faceIndex = 0;  // list position; face number = position + 1
    bool changePassword = false;
    QString oldPassword, newPassword, confirmation;
};

class ProfileController {
  public:
    ProfileController(Account& account, RequestSink& sink, ProfileView& view);

    void Start();
    void SetChangePassword(bool ticked);
    void Submit(const ProfileInput& input);
    void HandlePacket(const net::Packet& packet);

  private:
    Account& account_;
    RequestSink& sink_;
    ProfileView& view_;
    // What the last request asked for, stored once the server accepts it.
    int pendingSex_ = 0, pendingFace_ = 0;
};

}  // namespace coffrex::profile
