#pragma once
// The settings dialog ("设置"): with whom to share a table, which invitations to accept, the
// password a table gets when the user sits down first, and the boss key. The room controller
// asks the server for the stored values when it opens and sends the change.
#include <QDialog>

#include "hall/room/logic/room_controller_ports.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace hall::room {

class RoomController;

class SettingsDialog : public QDialog, private SettingsView {
    Q_OBJECT
  public:
    explicit SettingsDialog(RoomController& controller, QWidget* parent = nullptr);
    ~SettingsDialog() override;

    // What the controls hold now.
    SettingsForm form() const;

    QCheckBox* sameAddressBox() const { return sameAddress_; }
    QCheckBox* blackListBox() const { return blackList_; }
    QCheckBox* friendsBox() const { return friends_; }
    QCheckBox* passwordBox() const { return passwordBox_; }
    QLineEdit* passwordEdit() const { return password_; }
    QLineEdit* bossKeyEdit() const { return bossKey_; }
    QRadioButton* invitationButton(int choice) const;
    QPushButton* changeButton() const { return change_; }

  private:
    // SettingsView
    void showSettings(const SettingsForm& form) override;
    void closeSettings() override { accept(); }

    void passwordBoxClicked(bool checked);

    RoomController& controller_;
    QCheckBox* sameAddress_;
    QCheckBox* blackList_;
    QCheckBox* friends_;
    QButtonGroup* invitations_;
    QCheckBox* passwordBox_;
    QLineEdit* password_;
    QLineEdit* bossKey_;
    QPushButton* change_;
};

}  // namespace hall::room
