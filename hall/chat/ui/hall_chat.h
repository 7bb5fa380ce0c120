#pragma once
// The hall's chat put together: the room chat controller over the net session's chat link,
// the process-wide pace, the desktop alerts, the private windows and the chat pane. The
// application object owns one for the life of the main window.
#include <QObject>
#include <functional>
#include <memory>

#include "hall/chat/logic/chat_contexts.h"
#include "hall/chat/logic/chat_rate_limit.h"
#include "hall/chat/logic/room_chat_controller.h"
#include "hall/chat/logic/session_chat_link.h"
#include "hall/chat/ui/chat_pane.h"
#include "hall/chat/ui/desktop_alerts.h"
#include "hall/chat/ui/private_chat_windows.h"

namespace hall::chat {

struct HallChatOptions {
    QString webBase;        // the centre's web server, no trailing '/'
    QString downloadHost;   // where the blessing catalogue is fetched from (/downexe/)
    QString currentFolder;  // ends in '/': NoTalk.ini, the blessing catalogue
    QString programFolder;  // ends in '/': Faces/
    QString blessingFile;   // the catalogue's configured file name
    ChatPaneOptions pane;   // tests replace the opener and the boxes
};

class HallChat : public QObject {
    Q_OBJECT
  public:
    HallChat(net::NetSession& session, const login::LoginSession& login, HallChatOptions options,
             QObject* parent = nullptr);
    ~HallChat() override;

    RoomChatController& controller() { return *controller_; }
    RoomChatSink& sink() { return *controller_; }
    PrivateChatWindowList& privateWindows() { return *windows_; }
    DesktopChatAlerts& alerts() { return alerts_; }
    // The room page's model replaces the login's figures once a room page exists.
    void useRoomModel(const room::RoomModel& model);

    // The pane for the main frame (the caller's widget tree owns it).
    ChatPane* createPane(QWidget* parent);
    // The system lines of the main frame (link losses) as plain notice lines.
    void showSystemLine(const QString& text) { controller_->showNotice(text); }
    // The room toolbar's "祝福": runs the blessing dialog and sends its choice.
    void runBlessingDialog(QWidget* parent);

  private:
    HallChatOptions options_;
    SessionChatLink link_;
    ChatRateLimit pace_;
    DesktopChatAlerts alerts_;
    LoginChatContext loginContext_;
    std::unique_ptr<RoomModelChatContext> roomContext_;
    std::unique_ptr<RoomChatController> controller_;
    std::unique_ptr<PrivateChatWindowList> windows_;
};

}  // namespace hall::chat
