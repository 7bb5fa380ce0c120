// The room's news about its users: entry, user lists, figures, gangs, lists, notices and
// user events.
#include "hall/room/logic/room_controller.h"
#include "hall/room/logic/room_controller_figures.h"
#include "hall/room/logic/room_controller_rules.h"
#include "hall/room/logic/room_texts.h"
#include "platform/gbk_text.h"

namespace hall::room {

namespace r = net::room;
using namespace figures;

void RoomController::onEntered(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg54>(p);
    if (!layout || !open_) return;
    const r::RoomPair pair = r::PairFrom(*layout);
    // Only the confirmation for the own user in this room goes on; entries of other users are
    // ignored.
    if (!model_.identity.sameRoom(pair.server, pair.room) ||
        layout->userNumber != model_.own.number)
        return;
    // The room state is requested using the room's table count before the list is rebuilt and the
    // chat joined.
    auto state = r::RoomStateRequest(model_.identity.tableCount, pair);
    send(state);
    users_->rebuildUserList();
    tables_->setWaitingShown(false);
    if (chat_) chat_->joinRoomChat(pair.server, pair.room);
    emit roomEntryConfirmed();
    // The waiting view, hidden a few steps above, is shown again for match rooms only.
    if (matchRoom()) tables_->setWaitingShown(true);
    // Room kinds that IsServerSeatedKind accepts ask the server for a seat as soon as the entry is
    // confirmed.
    if (IsServerSeatedKind(model_.identity.kind)) sendAutoSeat();
}

void RoomController::onUsers(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg55>(p);
    if (!layout || !open_) return;
    const r::RoomUsers list = r::FromLayout55(*layout);
    if (receivedParts_.count(list.part)) return;  // a part already taken for this room
    // The first new part empties the user table, so the list is rebuilt from the parts that arrive
    // after it.
    const bool first = receivedParts_.empty();
    receivedParts_.insert(list.part);
    if (first) model_.users.clear();
    for (const r::RoomUserEntry& entry : list.users) {
        const bool own = entry.userNumber == model_.own.number;
        // A match room keeps only the own entry; the other users are not stored.
        if (matchRoom() && !own) continue;
        RoomUser user = UserFromEntry(entry);
        // A user counts as seated only when the status is neither kFree nor 0 and the seat lies
        // inside the room. Anything else is stored as standing at table and seat -1.
        const bool seated = !IsStanding(entry.status) && model_.validSeat(entry.table, entry.seat);
        if (!seated) {
            // Standing, or a seat outside the room (never written).
            user.table = user.seat = -1;
            user.status = SeatState::kFree;
        } else {
            user.table = entry.table;
            user.seat = entry.seat;
            SeatRecord& s = model_.tables[size_t(entry.table)].seats[size_t(entry.seat)];
            s.occupant = QString::number(entry.userNumber);
            s.nickname = user.name;
            s.face = QString::number(entry.face);
            // The seat takes the entry's raw status as its state.
            s.state = entry.status;
            s.gameValue = entry.gameValue;
            s.vip = entry.vip;
        }
        if (own) {
            const QString nickname = model_.own.nickname;
            // Only the RoomUser part of the own record is overwritten. The nickname survives an
            // entry with an empty name, and an empty own name falls back to the nickname.
            static_cast<RoomUser&>(model_.own) = user;
            model_.own.nickname = user.name.isEmpty() ? nickname : user.name;
            if (model_.own.name.isEmpty()) model_.own.name = model_.own.nickname;
            emit ownSilverChanged(model_.own.silver);
        } else {
            model_.users.put(std::move(user));
        }
    }
    // Tables and list are redrawn once per part, after all its entries.
    tables_->redrawAll();
    users_->rebuildUserList();
}

void RoomController::onServerMessage(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg75>(p);
    // Only messages whose first field is 0 are shown, and this happens even while the page is
    // closed.
    if (!layout || layout->first != 0) return;
    dialogs_.showMessage(FromGbk(layout->text));
}

void RoomController::onRefreshUsers(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg77>(p);
    if (!layout || !open_) return;
    const r::RoomPair pair = r::PairFrom(*layout);
    // The list is rebuilt only for the own user's refresh in this room.
    if (model_.identity.sameRoom(pair.server, pair.room) && layout->userNumber == model_.own.number)
        users_->rebuildUserList();
}

void RoomController::onGangs(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg78>(p);
    if (!layout || !open_) return;
    for (const r::GangEntry& entry : r::FromLayout78(*layout)) {
        // The own user's gang and post go to model_.own, which is kept apart from the users table.
        if (entry.userNumber == model_.own.number) {
            model_.own.gang = FromGbk(entry.gang);
            model_.own.gangPost = FromGbk(entry.post);
            continue;
        }
        model_.users.update(entry.userNumber, [&](RoomUser& u) {
            u.gang = FromGbk(entry.gang);
            u.gangPost = FromGbk(entry.post);
        });
    }
}

void RoomController::onFigures(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg101>(p);
    if (!layout || !open_) return;
    const r::UserFigures f = r::FromLayout101(*layout);
    // For the own user only the figures change; the row is updated and the new silver is
    // announced.
    if (f.userNumber == model_.own.number) {
        TakeFigures(model_.own, f);
        users_->addOrUpdateUserRow(f.userNumber);
        emit ownSilverChanged(model_.own.silver);
        return;
    }
    // Only table, seat, status, gang, post and game value carry over from a known user. Everything
    // else comes from the message, and an unknown user starts from defaults.
    RoomUser user;
    const std::optional<RoomUser> known = model_.users.find(f.userNumber);
    if (known) {
        user.table = known->table;
        user.seat = known->seat;
        user.status = known->status;
        user.gang = known->gang;
        user.gangPost = known->gangPost;
        user.gameValue = known->gameValue;
    }
    user.number = f.userNumber;
    user.name = FromGbk(f.name);
    user.face = f.face;
    TakeFigures(user, f);
    model_.users.put(std::move(user));
    // Friends are rebuilt before the user's row is updated.
    users_->rebuildFriends();
    users_->addOrUpdateUserRow(f.userNumber);
}

// The list is replaced as a whole with the message's values, even while the page is closed.
void RoomController::onList(const net::Packet& p, bool friends) {
    const auto layout = net::UnpackAs<net::IntListBody>(p);
    if (!layout) return;
    (friends ? model_.friends : model_.blackList).replace(layout->values);
    users_->rebuildFriends();
    tables_->redrawAll();  // the name colours follow the lists
}

void RoomController::onNotice(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg141>(p);
    if (!layout) return;
    const r::Notice notice = r::NoticeFrom(*layout);
    RoomNotice shown;
    shown.text = FromGbk(notice.text);
    shown.link = FromGbk(notice.link);
    shown.closeButton = true;
    // Server notices get a close button and a 30-second countdown whether or not the page is open.
    shown.countdownSeconds = 30;
    dialogs_.showNotice(shown);
}

void RoomController::onUserEvent(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg199>(p);
    if (!layout || !open_) return;
    const r::UserEvent event = r::FromLayout199(*layout);
    if (event.userNumber == model_.own.number) {
        switch (event.kind) {
            case r::kLinkLost:
            case r::kLoggedInElsewhere:
                // Losing the link or logging in elsewhere empties every table before the message
                // is shown and the room end is signalled.
                clearAllTables();
                dialogs_.showMessage(event.kind == r::kLinkLost ? texts::kLinkLost
                                                                : texts::kLoggedInElsewhere);
                emit roomEndedByServer();
                return;
            case r::kStandUpPrompt:
                // The stand-up prompt takes the same path as a click on the own seat with -1, -1.
                ownSeatClicked(-1, -1);
                return;
            case r::kReadyPrompt: {
                bool ok = false;
                // The argument is trimmed and read as a table number, so " 7 " gives 7. The ready
                // button is shown and ready sent only when that number is the own table.
                const int table = QString::fromStdString(event.argument).trimmed().toInt(&ok);
                const TableRecord* own = model_.ownTable();
                if (!ok || table < 0 || !own || own->number != table) return;
                tables_->showReadyButton(table);
                sendReady();
                return;
            }
            default:
                return;
        }
    }
    // For other users only link loss and logging in elsewhere matter, and only for users the room
    // knows.
    if (event.kind != r::kLinkLost && event.kind != r::kLoggedInElsewhere) return;
    const std::optional<RoomUser> user = model_.users.find(event.userNumber);
    if (!user) return;
    const QString number = QString::number(event.userNumber);
    for (TableRecord& table : model_.tables) {
        const int seat = table.seatOf(number);
        if (seat < 0) continue;
        table.freeSeat(seat);
        tables_->redrawTable(table.number);
    }
    model_.users.remove(event.userNumber);
    // Rows are removed using the name captured before the user left the table.
    users_->removeUserRows(user->name);
}

}  // namespace hall::room
