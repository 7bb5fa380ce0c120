#pragma once
// The room's table view: the room toolbar over the table page. It owns the room controller and
// the room's dialogs, and acts on the toolbar. The user list is a pane of its own that the
// main frame places; it reads the same controller.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "hall/room/logic/room_controller.h"
#include "hall/room/logic/room_controller_chat.h"
#include "hall/room/ui/room_pane_dialogs.h"
#include "hall/room/ui/user_list_pane.h"

namespace net {
class NetSession;
}

namespace hall::room {

class RoomToolbar;
class TablePage;

struct RoomPaneSetup {
    QString programFolder;  // where tablepos.ini lies, ending in '/'
    OwnLogin own;
    ChatJoinValues chat;
    RoomEnvironment env;
    RoomDialogHooks hooks;
    // Opens a web address in the browser; empty: the desktop's browser.
    std::function<bool(const QString& url)> openUrl;
};

class RoomPane : public QWidget {
    Q_OBJECT
  public:
    // Requests go on `session`'s game link with the room's own receiver.
    RoomPane(net::NetSession& session, RoomPaneSetup setup, QWidget* parent = nullptr);
    // With any link (tests).
    RoomPane(std::unique_ptr<RoomLink> link, RoomPaneSetup setup, QWidget* parent = nullptr);
    ~RoomPane() override;

    RoomController& controller() { return *controller_; }
    RoomPaneDialogs& dialogs() { return *dialogs_; }
    // The room's chat link: set where its lines go and who opens private chats.
    RoomChatLink& chat() { return *chat_; }
    RoomToolbar* toolbar() const { return toolbar_; }
    TablePage* tablePage() const { return tablePage_; }
    // The user list pane, made with the pane and placed by the main frame, which then owns it
    // (until then the room pane does).
    UserListPane* userListPane() const { return userList_; }

  public slots:
    void openSettings();
    // The seat menu of `occupant` at `globalPos`.
    void showSeatMenu(int32_t occupant, QPoint globalPos);
    void findUser();
    void openRules();
    void openSuggestions();

  signals:
    // Buttons whose dialogs live elsewhere.
    void exchangeRequested();
    void findSeatRequested();
    void loudspeakerRequested();
    void blessingRequested();

  private:
    void build();
    void open(const QString& url);

    RoomPaneSetup setup_;
    std::unique_ptr<RoomLink> link_;
    std::unique_ptr<RoomPaneDialogs> dialogs_;
    std::unique_ptr<RoomController> controller_;
    std::unique_ptr<RoomChatLink> chat_;
    QPointer<UserListPane> userList_;
    RoomToolbar* toolbar_ = nullptr;
    TablePage* tablePage_ = nullptr;
};

}  // namespace hall::room
