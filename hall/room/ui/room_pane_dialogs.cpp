/*
 * Implements the controller's RoomDialogs port with widgets. Each method uses its hook from
 * RoomDialogHooks when set, and otherwise shows a real box or dialog on parent_. At most one
 * invitation dialog exists at a time: a QPointer tracks it, and later invitations reuse it.
 */
#include "hall/room/ui/room_pane_dialogs.h"

#include <QApplication>

#include "hall/room/ui/invitation_dialog.h"
#include "hall/room/ui/table_password_dialog.h"
#include "hall/shell/logic/hall_title.h"
#include "hall/shell/ui/message_box.h"

namespace hall::room {

NoticeOptions NoticeOptionsFrom(const RoomNotice& n) {
    NoticeOptions options;
    options.text = n.text;
    options.link = n.link;
    options.cancel = n.cancel;
    options.closeButton = n.closeButton;
    options.compact = n.compact;
    options.icon = n.icon;
    // The room's no-countdown value is mapped to NoticeCountdown::kNone; any other count passes
    // through unchanged.
    options.countdownSeconds = n.countdownSeconds == RoomNotice::kNoCountdown
                                   ? NoticeCountdown::kNone
                                   : n.countdownSeconds;
    return options;
}

RoomPaneDialogs::RoomPaneDialogs(QWidget* parent, RoomDialogHooks hooks)
    : parent_(parent), hooks_(std::move(hooks)) {}

// An invitation still open is deleted with us; one that already closed deleted itself
// (WA_DeleteOnClose), and the QPointer then reads null.
RoomPaneDialogs::~RoomPaneDialogs() { delete invitation_.data(); }

void RoomPaneDialogs::showMessage(const QString& text) {
    if (hooks_.messageSink) return hooks_.messageSink(text);
    ShowMessageBox(parent_, HallTitle(), text, MessageIcon::Information);
}

bool RoomPaneDialogs::showNotice(const RoomNotice& notice) {
    return NoticeDialog::Ask(parent_, NoticeOptionsFrom(notice), hooks_.notices) ==
           QDialog::Accepted;
}

std::optional<QString> RoomPaneDialogs::askTablePassword() {
    if (hooks_.passwordPrompt) return hooks_.passwordPrompt();
    return TablePasswordDialog::Ask(parent_);
}

void RoomPaneDialogs::showInvitation(const QString& text) {
    // An open dialog only gets the new text, so its countdown keeps running.
    if (invitation_) {
        invitation_->setText(text);
        return;
    }
    auto* dialog = new InvitationDialog(text, parent_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    invitation_ = dialog;
    if (hooks_.invitationModal) {
        // exec blocks until the dialog closes, and WA_DeleteOnClose then frees it and nulls
        // invitation_.
        dialog->exec();
    } else {
        dialog->show();
    }
}

void RoomPaneDialogs::playNotify() {
    if (hooks_.notify) return hooks_.notify();
    QApplication::beep();
}

}  // namespace hall::room
