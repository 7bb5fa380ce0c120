#pragma once
// What the three account dialogs share: the hall's colours and boxes, and the receiver that
// routes the replies of the dialog's requests back to its controller on the UI thread.
#include <QDialog>
#include <functional>
#include <memory>

#include "common/logic/qt_packet_receiver.h"
#include "hall/account/logic/account_dialog_controller.h"

namespace hall::account {

class AccountDialogBase : public QDialog {
  public:
    explicit AccountDialogBase(QWidget* parent);

  protected:
    // Routes this dialog's replies to `controller` (call once, after the controller exists).
    void connectReplies(AccountDialogController& controller);
    // The dialog's OK (named okText, the default button, running onOk) and Cancel ("取  消").
    QWidget* makeButtons(const QString& okText, std::function<void()> onOk);
    void showText(const QString& text);
    bool askYesNo(const QString& question);
    // Closes after the current event, so a reply's handler can still finish.
    void closeLater();

  private:
    std::shared_ptr<common::QtPacketReceiver> receiver_;
};

}  // namespace hall::account
