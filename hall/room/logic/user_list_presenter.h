#pragma once
// The user list's rules over the room model: both lists rebuilt from the own figures and the
// user map, single rows added, updated and removed as users come, change and go, and the status
// icons kept in step. Implements the room's UserListView; the pane shows its two sorted models.
// QtCore only.
#include "hall/room/logic/room_model.h"
#include "hall/room/logic/room_ports.h"
#include "hall/room/logic/user_list_model.h"
#include "hall/room/logic/user_list_sort_proxy.h"

namespace hall::room {

class UserListPresenter : public UserListView {
  public:
    explicit UserListPresenter(const RoomModel& room);

    void rebuildUserList() override;
    void addOrUpdateUserRow(int32_t userNumber) override;
    void removeUserRows(const QString& name) override;
    void setStatusIcon(int32_t userNumber) override;
    void rebuildFriends() override;

    // Server-seated rooms show only the own row and have no friends list.
    bool showsFriends() const { return !IsServerSeatedKind(room_.identity.kind); }

    UserListModel& allPlayers() { return allPlayers_; }
    UserListModel& friends() { return friends_; }
    UserListSortProxy& allPlayersSorted() { return allSorted_; }
    UserListSortProxy& friendsSorted() { return friendsSorted_; }

  private:
    // The own user as a RoomUser, or a user of the map; none when unknown.
    std::optional<RoomUser> lookUp(int32_t userNumber) const;
    std::vector<UserRow> friendRows() const;

    const RoomModel& room_;
    UserListModel allPlayers_;
    UserListModel friends_;
    UserListSortProxy allSorted_;
    UserListSortProxy friendsSorted_;
};

}  // namespace hall::room
