/*
 * Declares ProfilePage, which implements ProfileView privately so that only its ProfileController
 * drives the widgets; Start forwards straight to the controller.
 */
#pragma once
// The "个人资料" page: sex, face and the login password.
#include <QWidget>

#include "coffrex/app/ui/page_context.h"
#include "coffrex/app/ui/page_plumbing.h"
#include "coffrex/profile/logic/profile_controller.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace coffrex::profile {

class ProfilePage : public QWidget, private ProfileView {
    Q_OBJECT
  public:
    ProfilePage(const PageContext& context, QWidget* parent);
    void Start() { controller_.Start(); }

  private:
    void ShowMessage(const QString& text) override;
    bool Ask(const QString& question) override;
    void ShowProfile(const QString& userName, int sexIndex, int faceIndex) override;
    void SetPasswordBoxesEnabled(bool enabled) override;
    void ClearPasswordBoxes(bank::ClearBoxes which) override;

    QLineEdit* userName_;
    QComboBox *sex_, *face_;
    QCheckBox* changePassword_;
    QLineEdit *oldPassword_, *newPassword_, *confirmation_;
    // Must stay declared before controller_, which is constructed from plumbing_.sink().
    PagePlumbing plumbing_;
    ProfileController controller_;
};

}  // namespace coffrex::profile
