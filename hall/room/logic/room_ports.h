#pragma once
// The seams of the room: what the room controller tells the table page (TablesView) and the user
// list (UserListView), and what those views ask of the controller (RoomActions). The views read
// the RoomModel the controller owns; they never change it. QtCore only.
#include <QString>
#include <cstdint>

namespace hall::room {

// The user commands of the seat menu and the user-list menu.
enum class UserCommand {
    kCall,
    kTalk,
    kInvite,
    kAddFriend,
    kAddBlack,
    kRemoveFriend,
    kRemoveBlack,
    kKick
};

// Implemented by the table page.
class TablesView {
  public:
    virtual ~TablesView() = default;
    // A room was opened (or the table count changed): lay the cells out again, redraw all.
    virtual void roomOpened() = 0;
    virtual void redrawTable(int table) = 0;
    virtual void redrawAll() = 0;
    // The ready button over the cell of `table`, shown and on top.
    virtual void showReadyButton(int table) = 0;
    virtual void hideReadyButton() = 0;
    // The waiting window of match rooms.
    virtual void setWaitingShown(bool shown) = 0;
};

// Implemented by the user list pane.
class UserListView {
  public:
    virtual ~UserListView() = default;
    virtual void rebuildUserList() = 0;
    // The row of the user (own number or a user of the map) gets the user's figures, or is
    // appended when missing.
    virtual void addOrUpdateUserRow(int32_t userNumber) = 0;
    virtual void removeUserRows(const QString& name) = 0;
    virtual void setStatusIcon(int32_t userNumber) = 0;
    virtual void rebuildFriends() = 0;
};

// Implemented by the room controller; the views call it for what the user does.
class RoomActions {
  public:
    virtual ~RoomActions() = default;
    // A free seat (or, for staff, an occupied seat of a table in a game) was asked for.
    virtual void seatClicked(int table, int seat) = 0;
    // The user clicked the own seat.
    virtual void ownSeatClicked(int table, int seat) = 0;
    virtual void readyPressed() = 0;
    virtual void userCommand(UserCommand command, int32_t userNumber) = 0;
};

}  // namespace hall::room
