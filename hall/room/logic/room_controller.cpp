/*
 * Drives the room page. The constructor seeds the model from the login and routes received packets
 * to handlePacket, and openRoom resets the model and asks the server for the room. User clicks
 * become sit, stand, ready and list requests, which send drops unless the link is logged in. The
 * own seat's state is shared by sitOwnUser, standOwnUp and occupantLeaves, and a game that starts
 * on sitting waits until ticketSeat_ names the same table and seat.
 */
#include "hall/room/logic/room_controller.h"

#include "hall/room/logic/find_user.h"
#include "hall/room/logic/game_start.h"
#include "hall/room/logic/room_controller_rules.h"
#include "hall/room/logic/room_texts.h"
#include "platform/gbk_text.h"
#include "platform/program_start.h"

namespace hall::room {

namespace {

// Stand-ins until the table page and the user list are attached.
struct NoTables : TablesView {
    void roomOpened() override {}
    void redrawTable(int) override {}
    void redrawAll() override {}
    void showReadyButton(int) override {}
    void hideReadyButton() override {}
    void setWaitingShown(bool) override {}
};
struct NoUsers : UserListView {
    void rebuildUserList() override {}
    void addOrUpdateUserRow(int32_t) override {}
    void removeUserRows(const QString&) override {}
    void setStatusIcon(int32_t) override {}
    void rebuildFriends() override {}
};
// Shared do-nothing views: tables_ and users_ point here whenever no real view is attached, so
// they are never null.
NoTables gNoTables;
NoUsers gNoUsers;

// A function-local static gives a lasting empty list, so env_.gameList can default to a plain
// function returning it.
const gamelist::GameList& EmptyList() {
    static const gamelist::GameList kNone;
    return kNone;
}

}  // namespace

RoomController::RoomController(RoomLink& link, RoomDialogs& dialogs, RoomEnvironment env,
                               OwnLogin own, QObject* parent)
    : QObject(parent),
      link_(link),
      dialogs_(dialogs),
      env_(std::move(env)),
      tables_(&gNoTables),
      users_(&gNoUsers) {
    // Missing environment functions get defaults here, so later code calls gameList and
    // startProgram without checks.
    if (!env_.gameList) env_.gameList = &EmptyList;
    if (!env_.startProgram) env_.startProgram = &ShellStartProgram;
    model_.own.number = own.number;
    model_.own.name = own.name;
    model_.own.nickname = own.name;
    model_.own.face = own.face;
    model_.own.silver = own.silver;
    model_.own.vip = own.vip;
    // Tables exist before any room is opened, numbered 0 to kDefaultTableCount - 1, so each
    // record's number matches its index.
    model_.tables.assign(size_t(kDefaultTableCount), TableRecord{});
    for (int i = 0; i < kDefaultTableCount; ++i) model_.tables[size_t(i)].number = i;
    chatPort_ = own.chatPort;
    receiver_ =
        std::make_shared<common::QtPacketReceiver>(this, [this](std::unique_ptr<net::Packet> p) {
            if (p) handlePacket(*p);  // the packet is freed here, whatever its type
        });
}

RoomController::~RoomController() = default;

void RoomController::attachViews(TablesView* tables, UserListView* users) {
    tables_ = tables ? tables : &gNoTables;
    users_ = users ? users : &gNoUsers;
}

// Linear search of the current list for the open room's game; nullptr when absent, and
// seatsPerTable then gives 0.
const gamelist::GameEntry* RoomController::game() const {
    for (const auto& entry : env_.gameList().games)
        if (entry.id == model_.identity.game) return &entry;
    return nullptr;
}

int RoomController::seatsPerTable() const {
    const gamelist::GameEntry* g = game();
    return g ? g->seatsPerTable : 0;
}

void RoomController::openRoom(int server, int room, int game, int roomKind) {
    RoomIdentity identity{server, room, game, roomKind, kDefaultTableCount};
    // The table count comes from the first room entry with this server and room whose game id
    // matches or is 0; if there is none, the default count stays.
    for (const auto& entry : env_.gameList().rooms) {
        if (entry.serverId == server && entry.roomId == room &&
            (entry.gameId == game || entry.gameId == 0)) {
            identity.tableCount = entry.tableCount;
            break;
        }
    }
    // The model is reset to the new identity and receivedParts_ emptied before the request is
    // sent, so replies find the new room already set up.
    model_.open(identity);
    receivedParts_.clear();
    open_ = true;
    tables_->hideReadyButton();
    tables_->roomOpened();
    auto request = net::room::OpenRoomRequest(model_.own.number, {server, room});
    send(request);
}

void RoomController::clearAllTables() {
    // Standing the own user up first clears the ticket and the pending start, and frees the own
    // seat while the own table can still be found.
    standOwnUp();
    tables_->hideReadyButton();
    for (TableRecord& table : model_.tables) {
        for (int seat = 0; seat < kSeatsPerTable; ++seat) table.freeSeat(seat);
        table.clearPassword();
    }
    // Nobody of the room is known any more: the list keeps only the own row.
    model_.users.clear();
    receivedParts_.clear();
    open_ = false;
    tables_->redrawAll();
    tables_->setWaitingShown(false);
    users_->rebuildUserList();
}

// Requests made while the link is not logged in are dropped without notice.
void RoomController::send(net::Packet& request) {
    if (link_.loggedIn()) link_.send(request);
}

void RoomController::sendAutoSeat() {
    net::room::SeatAction action;
    action.userNumber = model_.own.number;
    action.server = model_.identity.server;
    action.room = model_.identity.room;
    action.face = model_.own.face;
    action.name = ToGbk(model_.own.name);
    auto request = net::room::ToAutoSeat(action);
    send(request);
}

void RoomController::sendReady() {
    const TableRecord* table = model_.ownTable();
    if (!table) return;
    net::room::SeatAction action;
    action.userNumber = model_.own.number;
    action.server = model_.identity.server;
    action.room = model_.identity.room;
    action.table = table->number;
    action.seat = model_.ownSeatIndex();
    action.face = model_.own.face;
    action.name = ToGbk(model_.own.name);
    auto request = net::room::ToReady(action);
    send(request);
}

void RoomController::forgetOwnSeat() {
    ticketSeat_.reset();
    startPending_.reset();
    startedOnSitting_ = false;
}

void RoomController::startOnSittingWhenTicketKnown(int table, int seat) {
    // For example, a ticket for table 3 seat 1 and a call for table 3 seat 2 only records the call
    // as pending.
    if (ticketSeat_ != std::pair{table, seat}) {
        startPending_ = std::pair{table, seat};
        return;
    }
    startPending_.reset();
    // Marked so the game's later start message does not start a second program for this seating.
    startedOnSitting_ = true;
    startGameProgram(table, seat);
}

void RoomController::standOwnUp() {
    forgetOwnSeat();
    const TableRecord* own = model_.ownTable();
    if (own) {
        TableRecord& table = model_.tables[size_t(own->number)];
        table.freeSeat(table.seatOf(model_.ownNumberText()));
        tables_->redrawTable(table.number);
    }
    model_.own.table = -1;
    model_.own.seat = -1;
    model_.own.status = SeatState::kFree;
}

void RoomController::setStatus(int32_t user, int32_t status, bool standing) {
    // The own user's state lives in model_.own and everyone else's in the user map; standing also
    // clears table and seat.
    if (user == model_.own.number) {
        model_.own.status = status;
        if (standing) model_.own.table = model_.own.seat = -1;
    } else {
        model_.users.update(user, [&](RoomUser& u) {
            u.status = status;
            if (standing) u.table = u.seat = -1;
        });
    }
    users_->setStatusIcon(user);
}

void RoomController::occupantLeaves(TableRecord& table, int seat) {
    // The occupant number is read before the seat is freed.
    const int32_t user = table.seats[size_t(seat)].occupantNumber();
    table.freeSeat(seat);
    // The ready button and the ticket state are dropped only when the leaver is the own user.
    if (user == model_.own.number) {
        tables_->hideReadyButton();
        forgetOwnSeat();
    }
    setStatus(user, SeatState::kFree, true);
}

void RoomController::showReadyButtonIfWanted(int table) {
    // No ready button appears in rooms the server seats, nor for games that start on sitting.
    if (IsServerSeatedKind(model_.identity.kind)) return;
    const gamelist::GameEntry* g = game();
    if (g && StartsOnSitting(g->gameKind)) return;
    tables_->showReadyButton(table);
}

void RoomController::startGameProgram(int table, int seat) {
    RoomGameStart start;
    start.game = model_.identity.game;
    start.server = model_.identity.server;
    start.room = model_.identity.room;
    start.roomKind = model_.identity.kind;
    start.table = table;
    start.seat = seat;
    // An invalid table or seat sends a game value of 0.
    start.gameValue = model_.validSeat(table, seat)
                          ? model_.tables[size_t(table)].seats[size_t(seat)].gameValue
                          : 0;
    start.userNumber = model_.own.number;
    start.nickname = model_.own.nickname;
    start.face = model_.own.face;
    start.chatPort = chatPort_;
    const QString folder = env_.currentFolder.isEmpty() ? QStringLiteral(".") : env_.currentFolder;
    const lobby::GameLaunchPlan plan = PlanRoomGameStart(env_.gameList(), start, folder);
    if (!plan.error.isEmpty()) {
        dialogs_.showMessage(plan.error);
        return;
    }
    // A start that fails is the shell's to report, not the hall's.
    if (!plan.launch) return;
    // The signal goes out before the program is started, and only when a launch was planned.
    emit ownGameStarting();
    env_.startProgram(plan.launch->program, {plan.launch->parameters});
}

// ---- what the user does ----

void RoomController::seatClicked(int tableIndex, int seat) {
    // Nothing happens in a closed or match room, or for a seat outside the tables.
    if (!actionsAllowed() || !model_.validSeat(tableIndex, seat)) return;
    TableRecord& table = model_.tables[size_t(tableIndex)];
    net::room::SitRequest request;
    int occupants = 0;
    for (int j = 0; j < kSeatsPerTable; ++j) {
        const SeatRecord& s = table.seats[size_t(j)];
        if (!s.occupied()) continue;
        ++occupants;
        const int32_t user = s.occupantNumber();
        // With allowBlackListed at 0, any black-listed occupant stops the sit with a message;
        // otherwise each occupied seat's friend and black-list marks go into the request.
        if (settings_.allowBlackListed == 0 && model_.blackList.contains(user)) {
            dialogs_.showMessage(texts::kBlackListAtTable);
            return;
        }
        request.friendAt[size_t(j)] = model_.friends.contains(user);
        request.blackAt[size_t(j)] = model_.blackList.contains(user);
    }
    const TableRecord* own = model_.ownTable();
    QString offered;
    if (occupants > 0) {
        const QString password = table.password;
        // The password is asked only when the table is occupied, is not the own table, has a
        // password, and the room kind does not seat by server.
        if (own != &table && !password.isEmpty() && !IsServerSeatedKind(model_.identity.kind)) {
            // The prompt runs the event loop: the room may change (or close) meanwhile, so
            // nothing of the model is held across it.
            const std::optional<QString> entered = dialogs_.askTablePassword();
            // A cancelled prompt, or a room that closed or became unusable meanwhile, ends the
            // click.
            if (!entered || !actionsAllowed()) return;
            if (*entered != password) {
                dialogs_.showMessage(texts::kWrongPassword);
                return;
            }
            own = model_.ownTable();
        }
        offered = password;
    } else {
        // An empty table drops its old password, and the own settings password, converted from
        // GBK, is offered instead.
        table.clearPassword();
        offered = FromGbk(settings_.password);
    }
    request.userNumber = model_.own.number;
    request.server = model_.identity.server;
    request.room = model_.identity.room;
    request.table = tableIndex;
    request.seat = seat;
    request.face = model_.own.face;
    request.currentTable = own ? own->number : -1;
    request.currentSeat = own ? model_.ownSeatIndex() : -1;
    request.password = ToGbk(offered);
    auto packet = net::room::ToLayout(request);
    packet.userNumber = model_.own.number;
    send(packet);
}

void RoomController::ownSeatClicked(int, int) {
    // Only a seated own user in an open, non-match room can stand up; the clicked seat is not
    // used.
    if (!actionsAllowed() || !model_.ownSeated()) return;
    net::room::SeatAction action;
    action.userNumber = model_.own.number;
    action.server = model_.identity.server;
    action.room = model_.identity.room;
    action.face = model_.own.face;
    action.name = ToGbk(model_.own.name);
    auto request = net::room::ToStandUp(action);
    send(request);
}

void RoomController::readyPressed() {
    if (!actionsAllowed() || !model_.ownSeated()) return;
    sendReady();
}

void RoomController::userCommand(UserCommand command, int32_t user) {
    if (!actionsAllowed()) return;
    const std::optional<RoomUser> known = model_.users.find(user);
    // List changes are sent only for users in the room's user map, and they redraw the table that
    // user sits at.
    const auto sendList = [&](net::room::ListAction action) {
        if (!known) return;
        net::room::UserAction values{model_.own.number, user, model_.identity.server,
                                     model_.identity.room};
        auto request = net::room::ToLayout(action, values);
        send(request);
        if (model_.validTable(known->table)) tables_->redrawTable(known->table);
    };
    switch (command) {
        case UserCommand::kCall:
            if (chat_) chat_->callUser(user);
            return;
        case UserCommand::kTalk:
            if (known && chat_) chat_->openPrivateChat(user, known->name);
            return;
        case UserCommand::kInvite: {
            const TableRecord* own = model_.ownTable();
            if (chat_) chat_->inviteUser(user, own ? own->number : 0);
            return;
        }
        case UserCommand::kAddFriend:
            // The model changes before the request is sent, even for a user not in the map, where
            // no request goes out.
            model_.addFriend(user);
            sendList(net::room::ListAction::kAddFriend);
            users_->rebuildFriends();
            return;
        case UserCommand::kAddBlack:
            model_.addBlack(user);
            sendList(net::room::ListAction::kAddBlack);
            users_->rebuildFriends();
            return;
        case UserCommand::kRemoveFriend:
            model_.friends.remove(user);
            sendList(net::room::ListAction::kRemoveFriend);
            users_->rebuildFriends();
            return;
        case UserCommand::kRemoveBlack:
            model_.blackList.remove(user);
            sendList(net::room::ListAction::kRemoveBlack);
            return;
        case UserCommand::kKick:
            // A kick is sent only for a known user whom the tier rule lets the own user kick;
            // nothing is shown otherwise.
            if (known && MayKick(model_.own.vip, known->vip, user)) {
                net::room::UserAction values{model_.own.number, user, model_.identity.server,
                                             model_.identity.room};
                auto request = net::room::ToLayout(net::room::ListAction::kKick, values);
                send(request);
            }
            return;
    }
}

void RoomController::sitOwnUser(int tableIndex, int seat, const QString& password, int32_t owner) {
    // Ignored in match rooms and for invalid seats. A ticket for another seat is forgotten, while
    // one for this seat is kept so a pending start can still use it.
    if (matchRoom() || !model_.validSeat(tableIndex, seat)) return;
    if (ticketSeat_ != std::pair{tableIndex, seat}) forgetOwnSeat();
    // The old seat is freed and redrawn before the new one is filled, so the own number is never
    // on two seats.
    if (const TableRecord* own = model_.ownTable()) {
        TableRecord& old = model_.tables[size_t(own->number)];
        old.freeSeat(old.seatOf(model_.ownNumberText()));
        tables_->redrawTable(old.number);
    }
    TableRecord& table = model_.tables[size_t(tableIndex)];
    SeatRecord& s = table.seats[size_t(seat)];
    s.occupant = model_.ownNumberText();
    s.nickname = model_.own.nickname;
    s.face = QString::number(model_.own.face);
    s.gameValue = model_.own.gameValue;
    s.vip = model_.own.vip;
    s.state = SeatState::kSeated;
    table.passwordOwner = owner;
    table.password = password;
    model_.own.table = tableIndex;
    model_.own.seat = seat;
    showReadyButtonIfWanted(tableIndex);
    tables_->redrawTable(tableIndex);
}

void RoomController::findUser(const QString& text, bool byNumber) {
    if (matchRoom()) return;
    dialogs_.showMessage(FindUserResultText(FindUserTable(model_.tables, text, byNumber)));
}

void RoomController::invitationArrived(const QString& inviter, const QString& invited, int table) {
    if (matchRoom()) return;
    // The sound plays first, then the signal goes out, then the dialog shows the text built from
    // both names and the table.
    dialogs_.playNotify();
    emit invitationShown(inviter);
    dialogs_.showInvitation(texts::Invitation(inviter, invited, table));
}

bool RoomController::privateLineArrived(int32_t sender) {
    if (matchRoom()) return false;
    // Black-listed senders are dropped before the silenced check; the own lines are shown without
    // the sound.
    if (model_.blackList.contains(sender)) return false;
    if (env_.silenced && env_.silenced(sender)) return false;
    if (sender != model_.own.number) dialogs_.playNotify();
    return true;
}

}  // namespace hall::room
