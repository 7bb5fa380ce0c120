#pragma once
// The room's user list pane: a tab strip ("所有玩家", and "我的好友" where the room has a friends
// list) over the two lists, each with its user menu. It is the room controller's UserListView:
// the rules live in the presenter, the pane keeps its tabs in step with the room kind.
#include <QWidget>

#include "hall/room/logic/room_ports.h"
#include "hall/room/logic/user_list_presenter.h"

class QStackedWidget;
class QTabBar;

namespace hall::room {

class UserListTableView;

class UserListPane : public QWidget, public UserListView {
    Q_OBJECT
  public:
    UserListPane(const RoomModel& room, RoomActions& actions, QWidget* parent = nullptr);

    void rebuildUserList() override;
    void addOrUpdateUserRow(int32_t userNumber) override;
    void removeUserRows(const QString& name) override;
    void setStatusIcon(int32_t userNumber) override;
    void rebuildFriends() override;

    UserListPresenter& presenter() { return presenter_; }
    QTabBar* tabs() const { return tabs_; }
    UserListTableView* allPlayersList() const { return allPlayers_; }
    UserListTableView* friendsList() const { return friends_; }

  private:
    void updateTabs();
    void openMenu(const UserListSortProxy& rows, int row, const QPoint& globalPos);

    const RoomModel& room_;
    RoomActions& actions_;
    UserListPresenter presenter_;
    QTabBar* tabs_;
    QStackedWidget* lists_;
    UserListTableView* allPlayers_;
    UserListTableView* friends_;
};

}  // namespace hall::room
