/*
 * Base of the account dialogs. It applies the hall's colours and modality, builds the OK/Cancel
 * row, shows message boxes under the window title, and routes a controller's replies through a
 * QtPacketReceiver that the dialog holds.
 */
#include "hall/account/ui/account_dialog_base.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>

#include "hall/shell/ui/dialog_colours.h"
#include "hall/shell/ui/message_box.h"

namespace hall::account {

AccountDialogBase::AccountDialogBase(QWidget* parent) : QDialog(parent) {
    ApplyDialogColours(this);
    setModal(true);
}

// receiver_ keeps the shared receiver alive for the dialog's lifetime, while the lambda holds the
// controller by reference, so the controller must outlive the dialog's receiver use.
void AccountDialogBase::connectReplies(AccountDialogController& controller) {
    // The receiver holds the dialog weakly: a reply after the dialog closed is dropped.
    receiver_ = std::make_shared<common::QtPacketReceiver>(
        this,
        [&controller](std::unique_ptr<net::Packet> packet) { controller.handlePacket(*packet); });
    controller.setReceiver(receiver_);
}

QWidget* AccountDialogBase::makeButtons(const QString& okText, std::function<void()> onOk) {
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(okText, QDialogButtonBox::AcceptRole);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("取  消"), QDialogButtonBox::RejectRole);
    // Spaces are stripped for the accessible name, so the label "确  定" is announced as "确定".
    ok->setAccessibleName(QString(okText).remove(u' '));
    cancel->setAccessibleName(QStringLiteral("取消"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, std::move(onOk));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return buttons;
}

void AccountDialogBase::showText(const QString& text) {
    ShowMessageBox(this, windowTitle(), text, MessageIcon::Information);
}

bool AccountDialogBase::askYesNo(const QString& question) {
    return AskYesNo(this, windowTitle(), question);
}

// A zero-delay timer with this as its context runs accept from the event loop after the current
// handler returns, and is dropped if the dialog is destroyed first.
void AccountDialogBase::closeLater() { QTimer::singleShot(0, this, &QDialog::accept); }

}  // namespace hall::account
