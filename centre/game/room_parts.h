#pragma once
// Room lists that can outgrow one 1000-byte record, cut into as many messages as they need:
// the user list (55, numbered parts from 1), the gangs (78) and the table passwords (43).
#include <vector>

#include "net/messages.h"
#include "net/messages/room.h"

namespace centre {

std::vector<net::Msg55> UserListParts(const std::vector<net::room::RoomUserEntry>& users);
std::vector<net::Msg78> GangParts(const std::vector<net::room::GangEntry>& gangs);
std::vector<net::Msg43> PasswordParts(const std::vector<net::room::TablePassword>& passwords);

}  // namespace centre
