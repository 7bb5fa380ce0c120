#pragma once
// Shows a user menu (built as data by BuildUserMenu) and carries out the choice: a room command
// to the controller, or the user's name to the clipboard. Used by the user list and the seat
// menu of the table page.
#include <QPoint>

#include "hall/room/logic/room_ports.h"
#include "hall/room/logic/user_menu_layout.h"

class QMenu;
class QWidget;

namespace hall::room {

// The menu's widget: one action per item (id in the action's data()), grayed items disabled,
// checked items checked, separators where the menuLayout has them. The caller owns it.
QMenu* CreateUserMenu(const UserMenuLayout& menuLayout, QWidget* parent);

// Opens the menu at `globalPos` and waits for the choice; the chosen item, or nullptr when
// the menu was dismissed or an information line was chosen.
const UserMenuItem* ExecUserMenu(const UserMenuLayout& menuLayout, const QPoint& globalPos,
                                 QWidget* parent);

// Carries out an item: copies the name, or passes the command to `actions`.
void RunUserMenuItem(const UserMenuLayout& menuLayout, const UserMenuItem& item,
                     RoomActions& actions);

// Both of the above: the whole user menu at a point.
void ShowUserMenu(const UserMenuLayout& menuLayout, const QPoint& globalPos, QWidget* parent,
                  RoomActions& actions);

}  // namespace hall::room
