#pragma once
// The room's boxes and dialogs as widgets: message boxes, the notice dialog, the table password
// prompt, the invitation dialog and the notification sound. Tests answer them through hooks.
#include <QPointer>
#include <functional>

#include "hall/room/logic/room_controller_ports.h"
#include "hall/room/ui/invitation_dialog.h"
#include "hall/shell/ui/notice_dialog.h"

class QWidget;

namespace hall::room {

struct RoomDialogHooks {
    NoticeHooks notices;
    std::function<void(const QString& text)> messageSink;    // empty: a message box
    std::function<std::optional<QString>()> passwordPrompt;  // empty: the password dialog
    std::function<void()> notify;                            // empty: the desktop's beep
    bool invitationModal = true;                             // false: shown without waiting (tests)
};

NoticeOptions NoticeOptionsFrom(const RoomNotice& notice);

class RoomPaneDialogs : public RoomDialogs {
  public:
    RoomPaneDialogs(QWidget* parent, RoomDialogHooks hooks);
    ~RoomPaneDialogs() override;

    void showMessage(const QString& text) override;
    bool showNotice(const RoomNotice& notice) override;
    std::optional<QString> askTablePassword() override;
    void showInvitation(const QString& text) override;
    void playNotify() override;

    InvitationDialog* openInvitation() const { return invitation_; }

  private:
    QPointer<QWidget> parent_;
    RoomDialogHooks hooks_;
    QPointer<InvitationDialog> invitation_;
};

}  // namespace hall::room
