// The room page's packet handler and the seat events, case by case.
#include "hall/room/logic/room_controller.h"
#include "hall/room/logic/room_controller_figures.h"
#include "hall/room/logic/room_controller_rules.h"
#include "hall/room/logic/room_texts.h"
#include "platform/gbk_text.h"

namespace hall::room {

namespace r = net::room;
using namespace figures;

// Dispatches each room-page packet to its handler by type. 66 and 76 share onTableState with the
// seat state they impose, and 133 and 134 share onList with the friends flag. Each handler returns
// early when the packet does not unpack as its layout, and most of them also return when the page
// is not open (open_).
void RoomController::handlePacket(const net::Packet& p) {
    // Types 27 58 59 65 66 67 72 76 101 mean nothing in a match room.
    switch (p.type) {
        case net::msg::kMsg27:
            if (!matchRoom()) onStoodUp(p);
            break;
        case net::msg::kMsg43:
            onPasswords(p);
            break;
        case net::msg::kMsg54:
            onEntered(p);
            break;
        case net::msg::kMsg55:
            onUsers(p);
            break;
        case net::msg::kMsg58:
            if (!matchRoom()) onSat(p);
            break;
        case net::msg::kMsg59:
            if (!matchRoom()) onStood(p);
            break;
        case net::msg::kMsg64:
            onGameStart(p);
            break;
        case net::msg::kMsg65:
            if (!matchRoom()) onReady(p);
            break;
        case net::msg::kMsg66:
            if (!matchRoom()) onTableState(p, SeatState::kPlaying);
            break;
        case net::msg::kMsg76:
            if (!matchRoom()) onTableState(p, SeatState::kSeated);
            break;
        case net::msg::kMsg67:
            if (!matchRoom()) onSitReply(p);
            break;
        case net::msg::kMsg71:
            onLeftTable(p);
            break;
        case net::msg::kMsg72:
            if (!matchRoom()) onTablesReset(p);
            break;
        case net::msg::kMsg75:
            onServerMessage(p);
            break;
        case net::msg::kMsg77:
            onRefreshUsers(p);
            break;
        case net::msg::kMsg78:
            onGangs(p);
            break;
        case net::msg::kMsg101:
            if (!matchRoom()) onFigures(p);
            break;
        case net::msg::kMsg120:
            onSettingsResult(p);
            break;
        case net::msg::kMsg122:
            onStoredSettings(p);
            break;
        case net::msg::kMsg133:
            onList(p, true);
            break;
        case net::msg::kMsg134:
            onList(p, false);
            break;
        case net::msg::kMsg141:
            onNotice(p);
            break;
        case net::msg::kMsg199:
            onUserEvent(p);
            break;
        default:
            // A type not listed here reaches the chat side only when TravelsOnChat accepts it and
            // a chat port is set; any other packet is dropped without a trace.
            if (net::msg::TravelsOnChat(p.type) && chat_) chat_->chatPacket(p);
            break;
    }
}

void RoomController::onStoodUp(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg27>(p);
    if (!layout || !open_) return;
    const r::StoodUp message = r::FromLayout27(*layout);
    tables_->hideReadyButton();
    if (const TableRecord* own = model_.ownTable()) {
        // ownTable gives a const record, so the mutable record is reached through model_.tables
        // using its number as the index.
        TableRecord& table = model_.tables[size_t(own->number)];
        // The password is cleared only when the message names a nonzero owner equal to the table's
        // owner. With owner 1200 on both sides it is cleared; a message owner of 0 never clears
        // it.
        if (message.passwordOwner != 0 && message.passwordOwner == table.passwordOwner)
            table.clearPassword();
    }
    standOwnUp();
    users_->setStatusIcon(model_.own.number);
    const QString text = FromGbk(message.text);
    // The text is shown only when it is nonempty and differs from the own user's name.
    if (!text.isEmpty() && text != model_.own.name) dialogs_.showMessage(text);
}

void RoomController::onPasswords(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg43>(p);
    if (!layout || !open_) return;
    for (const r::TablePassword& entry : r::FromLayout43(*layout)) {
        // Entries with an empty password or a table outside the room are skipped, so this message
        // only sets passwords and never clears one. Only the tables it changes are redrawn.
        if (entry.password.empty() || !model_.validTable(entry.table)) continue;
        TableRecord& table = model_.tables[size_t(entry.table)];
        table.passwordOwner = entry.owner;
        table.password = FromGbk(entry.password);
        tables_->redrawTable(entry.table);
    }
}

void RoomController::onSat(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg58>(p);
    if (!layout || !open_) return;
    const r::SeatEvent e = r::SeatEventFrom(*layout);
    // The validSeat check is what makes the indexing of tables and seats below stay in range.
    if (!model_.identity.sameRoom(e.server, e.room) || !model_.validSeat(e.table, e.seat)) return;
    // Seats store their occupant as number text, so this text is the key for both the freeing loop
    // and the new occupant.
    const QString number = QString::number(e.userNumber);
    if (e.userNumber != model_.own.number) {
        RoomUser user;
        // A user unknown to the room starts from a default RoomUser; for a known one, every field
        // not written below carries over.
        if (auto known = model_.users.find(e.userNumber)) user = *known;  // keeps the gang
        user.number = e.userNumber;
        user.name = FromGbk(e.nickname);
        user.face = e.face;
        user.table = e.table;
        user.seat = e.seat;
        user.status = SeatState::kSeated;
        user.gameValue = e.gameValue;
        user.vip = e.vip;
        TakeFigures(user, e);
        model_.users.put(std::move(user));
        users_->addOrUpdateUserRow(e.userNumber);
    } else {
        model_.own.status = SeatState::kSeated;
        model_.own.table = e.table;
        model_.own.seat = e.seat;
        model_.own.gameValue = e.gameValue;
        TakeFigures(model_.own, e);
    }
    // Every seat the user already holds is freed first, so a user moving from table 2 to table 5
    // shows at table 5 only. The target seat is freed too if it was the user's, and then filled
    // again below.
    for (TableRecord& table : model_.tables) {
        const int seat = table.seatOf(number);
        if (seat < 0) continue;
        table.freeSeat(seat);
        tables_->redrawTable(table.number);
    }
    TableRecord& table = model_.tables[size_t(e.table)];
    SeatRecord& s = table.seats[size_t(e.seat)];
    s.occupant = number;
    s.nickname = FromGbk(e.nickname);
    s.face = QString::number(e.face);
    s.state = SeatState::kSeated;
    s.gameValue = e.gameValue;
    s.vip = e.vip;
    // The table's password owner and password are overwritten from the event, even with empty
    // values.
    table.passwordOwner = e.passwordOwner;
    table.password = FromGbk(e.password);
    tables_->redrawTable(e.table);
    users_->setStatusIcon(e.userNumber);
    // For the own user the seat is remembered as ticketSeat_. A start already pending for exactly
    // this table and seat runs now.
    if (e.userNumber == model_.own.number) {
        ticketSeat_ = std::pair{e.table, e.seat};
        if (startPending_ == ticketSeat_) startOnSittingWhenTicketKnown(e.table, e.seat);
    }
}

void RoomController::onStood(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg59>(p);
    if (!layout || !open_) return;
    const r::SeatEvent e = r::SeatEventFrom(*layout);
    // Events for another room, or with a seat outside the room, are ignored before any indexing.
    if (!model_.identity.sameRoom(e.server, e.room) || !model_.validSeat(e.table, e.seat)) return;
    // The own user's seat is forgotten and the ready button hidden before the table record is
    // touched.
    if (e.userNumber == model_.own.number) {
        tables_->hideReadyButton();
        forgetOwnSeat();
    }
    TableRecord& table = model_.tables[size_t(e.table)];
    // A leaver who owned the table's password takes it away; a password owner of 0 never matches.
    if (table.passwordOwner != 0 && table.passwordOwner == e.userNumber) table.clearPassword();
    table.freeSeat(e.seat);
    tables_->redrawTable(e.table);
    // The user's status goes to free after the table is redrawn.
    setStatus(e.userNumber, SeatState::kFree, true);
}

void RoomController::onGameStart(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg64>(p);
    if (!layout || !open_) return;
    const r::SeatEvent e = r::SeatEventFrom(*layout);
    if (!model_.identity.sameRoom(e.server, e.room) || !model_.validSeat(e.table, e.seat)) return;
    // In a match room the waiting view is hidden and the program starts at once for the event's
    // seat, without touching any table or seat records.
    if (matchRoom()) {
        tables_->setWaitingShown(false);
        startGameProgram(e.table, e.seat);
        return;
    }
    tables_->hideReadyButton();
    TableRecord& table = model_.tables[size_t(e.table)];
    // One start per game: the first 64 turns the table to playing, a repeat finds it so.
    if (table.seats[size_t(e.seat)].state == SeatState::kPlaying) return;
    // Every occupied seat at the table goes to playing, not just the event's seat, and each
    // occupant's status follows.
    for (SeatRecord& s : table.seats) {
        if (!s.occupied()) continue;
        s.state = SeatState::kPlaying;
        setStatus(s.occupantNumber(), SeatState::kPlaying, false);
    }
    tables_->redrawTable(e.table);
    // When the program was already started on sitting, this flag is consumed here, so the table is
    // still marked playing but no second program starts.
    if (startedOnSitting_) {
        startedOnSitting_ = false;  // this game's program runs already
        return;
    }
    startGameProgram(e.table, e.seat);
}

void RoomController::onReady(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg65>(p);
    if (!layout || !open_) return;
    const r::SeatEvent e = r::SeatEventFrom(*layout);
    if (!model_.identity.sameRoom(e.server, e.room) || !model_.validSeat(e.table, e.seat)) return;
    if (e.userNumber == model_.own.number) tables_->hideReadyButton();
    // Only the event's seat goes to ready; the other seats at the table keep their state.
    model_.tables[size_t(e.table)].seats[size_t(e.seat)].state = SeatState::kReady;
    tables_->redrawTable(e.table);
    setStatus(e.userNumber, SeatState::kReady, false);
}

void RoomController::onTableState(const net::Packet& p, int32_t state) {
    const auto layout = net::UnpackAs<net::GeneralBody>(p);
    if (!layout || !open_) return;
    const r::SeatEvent e = r::SeatEventFrom(*layout);
    // Only the table is validated; the event's seat plays no part, since the whole table changes
    // state.
    if (!model_.identity.sameRoom(e.server, e.room) || !model_.validTable(e.table)) return;
    TableRecord& table = model_.tables[size_t(e.table)];
    bool ownHere = false;
    // Every occupied seat takes `state`, and the loop also notes whether one of them is the own
    // user.
    for (SeatRecord& s : table.seats) {
        if (!s.occupied()) continue;
        s.state = state;
        ownHere = ownHere || s.occupantNumber() == model_.own.number;
        setStatus(s.occupantNumber(), state, false);
    }
    tables_->redrawTable(e.table);
    // After a game the own user gets ready again with the button.
    if (state == SeatState::kSeated && ownHere) showReadyButtonIfWanted(e.table);
}

void RoomController::onSitReply(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg67>(p);
    if (!layout || !open_) return;
    const r::SitReply reply = r::FromLayout67(*layout);
    if (!model_.identity.sameRoom(reply.server, reply.room)) return;
    RoomNotice notice;
    // Every notice from this reply counts down from 10 seconds.
    notice.countdownSeconds = 10;
    // Results that refuse the seat show their message and return. Staff watch starts the program
    // directly for staff; for others it falls through, like any unlisted result, to sitting.
    switch (reply.result) {
        case r::kSitSeatTaken:
            dialogs_.showMessage(texts::kSeatTaken);
            return;
        case r::kSitNotSignedUp:
            notice.text = texts::kNotSignedUp;
            // For the not-signed-up notice, the reply's text is used as the notice's link.
            notice.link = FromGbk(reply.text);
            notice.compact = true;
            notice.icon = 4;
            dialogs_.showNotice(notice);
            return;
        case r::kSitTooLittleSilver:
            notice.text = texts::kTooLittleSilver;
            notice.link = env_.webBase + texts::kSilverPage;
            notice.cancel = true;
            dialogs_.showNotice(notice);
            return;
        case r::kSitSameAddress:
        case r::kSitBlackListed:
        case r::kSitSignUpClosed:
            // These three refusals share icon 1 and differ only in the text, which is chosen by
            // the result.
            notice.text = reply.result == r::kSitSameAddress   ? texts::kSameAddress
                          : reply.result == r::kSitBlackListed ? texts::kBlackListed
                                                               : texts::kSignUpClosed;
            notice.icon = 1;
            dialogs_.showNotice(notice);
            return;
        case r::kSitLevelTooLow:
            notice.text = texts::kLevelTooLow;
            notice.compact = true;
            notice.icon = 1;
            dialogs_.showNotice(notice);
            return;
        case r::kSitStaffWatch:
            if (model_.ownIsStaff()) {
                startGameProgram(reply.table, reply.seat);
                return;
            }
            break;
        default:
            break;
    }
    // The seat is checked only here, so refusals and staff watch are handled even when the reply's
    // seat lies outside the room.
    if (!model_.validSeat(reply.table, reply.seat)) return;
    sitOwnUser(reply.table, reply.seat, FromGbk(reply.text), reply.passwordOwner);
    const gamelist::GameEntry* g = game();
    // Games whose kind StartsOnSitting accepts (2 or 12) start their program as soon as the own
    // user is seated, with no ready button.
    if (g && StartsOnSitting(g->gameKind)) startOnSittingWhenTicketKnown(reply.table, reply.seat);
    // The own status and icon are set after sitOwnUser has placed the user.
    model_.own.status = SeatState::kSeated;
    users_->setStatusIcon(model_.own.number);
}

void RoomController::onLeftTable(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg71>(p);
    if (!layout || !open_) return;
    const r::SeatEvent e = r::SeatEventFrom(*layout);
    const bool same = model_.identity.sameRoom(e.server, e.room);
    // The leaver comes from the layout's user number, not from the unpacked seat event.
    const int32_t leaver = layout->userNumber;
    // In a match room only the own user's leaving in this room updates figures and shows the
    // waiting view. Every 71, from any room, sends an auto-seat request.
    if (matchRoom()) {
        if (same && leaver == model_.own.number) {
            TakeFigures(model_.own, e);
            users_->rebuildUserList();
            tables_->setWaitingShown(true);
        }
        sendAutoSeat();  // in a match room every game end asks for the next seat
        return;
    }
    if (!same || !model_.validTable(e.table)) return;
    TableRecord& table = model_.tables[size_t(e.table)];
    // kWholeTable in the seat field means the whole table ends, not a single seat.
    const bool whole = e.seat == r::kWholeTable;
    if (leaver == model_.own.number) {
        if (const TableRecord* own = model_.ownTable()) {
            TableRecord& ownTable = model_.tables[size_t(own->number)];
            const int ownSeat = ownTable.seatOf(model_.ownNumberText());
            // For a whole-table leave, the own seat counts as `mine` when the own table is the
            // event's table. For a single seat, the own seat number must also equal the event's
            // seat.
            const bool mine = whole ? ownTable.number == e.table
                                    : ownTable.number == e.table && ownSeat == e.seat;
            if (whole || mine) {
                // The own password is cleared whenever the leave is whole-table or hits the own
                // seat.
                if (ownTable.passwordOwner == model_.own.number) ownTable.clearPassword();
            }
            // Only `mine` empties the own seat, forgets it, hides the ready button and sets the
            // own status to free.
            if (mine) {
                ownTable.seats[size_t(ownSeat)].clear();
                forgetOwnSeat();
                tables_->hideReadyButton();
                setStatus(model_.own.number, SeatState::kFree, true);
            }
        }
    }
    const gamelist::GameEntry* g = game();
    // Without a game entry, both n and m are 0, so LeaveTableEffect takes its branch for seat
    // counts other than 4 and 6.
    const int n = g ? g->seatsPerTable : 0;
    const int m = g ? g->minPlayers : 0;
    for (int j = 0; j < kSeatsPerTable; ++j) {
        SeatRecord& s = table.seats[size_t(j)];
        if (!s.occupied()) continue;
        const int32_t user = s.occupantNumber();
        // An occupant the room does not know is left alone.
        if (user != model_.own.number && !model_.users.contains(user)) continue;
        // Example with 4 seats, minimum 2 and leaving seat 2. With 1 player left, seat 2 leaves
        // and the others go back to seated; with 3 players left, seat 2 leaves and the others
        // stay. For a whole-table leave with enough players left, every seat stays. In a 2-seat
        // game the leaving seat leaves and the other goes back to ready.
        switch (LeaveTableEffect(n, m, e.playersLeft, e.seat, j)) {
            case LeaveEffect::kLeaves:
                occupantLeaves(table, j);
                break;
            case LeaveEffect::kBackToSeated:
                s.state = SeatState::kSeated;
                setStatus(user, SeatState::kSeated, false);
                break;
            case LeaveEffect::kBackToReady:
                s.state = SeatState::kReady;
                setStatus(user, SeatState::kReady, false);
                break;
            case LeaveEffect::kStays:
                break;
        }
    }
    // The table is redrawn once, after all its seats are settled.
    tables_->redrawTable(e.table);
}

void RoomController::onTablesReset(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg72>(p);
    if (!layout || !open_) return;
    const r::SeatEvent e = r::SeatEventFrom(*layout);
    // Only the room check applies; the reset covers every table, whatever the event names.
    if (!model_.identity.sameRoom(e.server, e.room)) return;
    // The own user stands up and loses the ready button before the tables are emptied.
    standOwnUp();
    tables_->hideReadyButton();
    users_->setStatusIcon(model_.own.number);
    for (TableRecord& table : model_.tables) {
        for (int seat = 0; seat < kSeatsPerTable; ++seat) {
            if (!table.seats[size_t(seat)].occupied()) continue;
            // The occupant is read before its seat is freed, so the status below can still be
            // given to that user.
            const int32_t user = table.seats[size_t(seat)].occupantNumber();
            table.freeSeat(seat);
            // Everybody stands now; the list must not keep them at a table.
            setStatus(user, SeatState::kFree, true);
        }
        // Every table is redrawn, including those that had no occupied seat.
        tables_->redrawTable(table.number);
    }
}

}  // namespace hall::room
