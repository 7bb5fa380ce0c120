#pragma once
// A room controller with recording fakes: the link keeps what was sent (as received packets),
// the dialogs answer as told and keep what they showed, the views keep their calls, and the
// program starter keeps the command lines.
#include <gtest/gtest.h>

#include <QStringList>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "hall/room/logic/room_controller.h"
#include "net/message_catalogue.h"

namespace hall::room::testing {

struct FakeLink : RoomLink {
    bool loggedIn() const override { return up; }
    void send(net::Packet& request) override;
    // The sent packets of one type, oldest first.
    std::vector<net::Packet> ofType(int32_t type) const;
    bool up = true;
    std::vector<net::Packet> sent;
};

struct FakeDialogs : RoomDialogs {
    void showMessage(const QString& text) override { messages << text; }
    bool showNotice(const RoomNotice& notice) override {
        notices.push_back(notice);
        return noticeAnswer;
    }
    std::optional<QString> askTablePassword() override {
        ++passwordAsked;
        return passwordAnswer;
    }
    void showInvitation(const QString& text) override { invitations << text; }
    void playNotify() override { ++sounds; }
    QStringList messages;
    std::vector<RoomNotice> notices;
    bool noticeAnswer = true;
    std::optional<QString> passwordAnswer;
    int passwordAsked = 0;
    QStringList invitations;
    int sounds = 0;
};

struct FakeTables : TablesView {
    void roomOpened() override { ++opened; }
    void redrawTable(int table) override { redrawn.push_back(table); }
    void redrawAll() override { ++redrawnAll; }
    void showReadyButton(int table) override { readyShownAt = table; }
    void hideReadyButton() override { readyShownAt.reset(); }
    void setWaitingShown(bool shown) override { waiting = shown; }
    int opened = 0, redrawnAll = 0;
    std::vector<int> redrawn;
    std::optional<int> readyShownAt;
    bool waiting = false;
};

struct FakeUsers : UserListView {
    void rebuildUserList() override { ++rebuilt; }
    void addOrUpdateUserRow(int32_t user) override { rows.push_back(user); }
    void removeUserRows(const QString& name) override { removed << name; }
    void setStatusIcon(int32_t user) override { icons.push_back(user); }
    void rebuildFriends() override { ++friendsRebuilt; }
    int rebuilt = 0, friendsRebuilt = 0;
    std::vector<int32_t> rows, icons;
    QStringList removed;
};

struct FakeChat : RoomChatPort {
    void joinRoomChat(int32_t server, int32_t room) override { joined = {server, room}; }
    void callUser(int32_t user) override { calls.push_back(user); }
    void inviteUser(int32_t user, int32_t table) override { invites.push_back({user, table}); }
    void openPrivateChat(int32_t user, const QString&) override { talks.push_back(user); }
    void chatPacket(const net::Packet& p) override { chatTypes.push_back(p.type); }
    std::optional<std::pair<int32_t, int32_t>> joined;
    std::vector<int32_t> calls, talks, chatTypes;
    std::vector<std::pair<int32_t, int32_t>> invites;
};

// Game 5: four seats, at least two players, start mode 0. Game 6: two seats, start mode 12.
// Server 3 of both games at 127.0.0.1:6000, room base 100; room 104 (kind 0, 12 tables,
// value 7), room 105 (kind 2), room 106 (kind 5).
gamelist::GameList TestGameList();

inline constexpr int32_t kOwn = 500001;
inline constexpr int kServer = 3;
inline constexpr int kRoom = 104;

class RoomFixture : public ::testing::Test {
  protected:
    RoomFixture();
    // Opens room `room` of game `game` (kind from the list) and confirms the entry (54).
    void enter(int game = 5, int room = kRoom);
    void deliver(net::Packet message);
    // Another user in the room, standing or seated.
    void addUser(int32_t user, const QString& name, int table = -1, int seat = -1,
                 int32_t state = net::room::kSeated, uint8_t vip = 0);
    // A seat event (58, 59, 64, 65, 66, 71, 72, 76) for the current room.
    void seatEvent(int32_t type, net::room::SeatEvent event);
    const SeatRecord& seat(int table, int seat) const {
        return controller->model().tables[size_t(table)].seats[size_t(seat)];
    }

    FakeLink link;
    FakeDialogs dialogs;
    FakeTables tables;
    FakeUsers users;
    FakeChat chat;
    gamelist::GameList list = TestGameList();
    std::vector<std::pair<QString, QStringList>> started;
    std::vector<QString> bossKeys;
    bool bossKeyFree = true;
    std::unique_ptr<RoomController> controller;
};

// A message as the receiving thread hands it over: packed, with its length.
template <class M>
net::Packet Received(M message) {
    message.packHeader();
    net::Packet packet;
    packet.copyReceived(message);
    packet.unpackHeader();
    return packet;
}

}  // namespace hall::room::testing
