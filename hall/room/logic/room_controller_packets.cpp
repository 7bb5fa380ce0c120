// The room page's packet handler, case by case.
#include "hall/room/logic/room_controller.h"
#include "hall/room/logic/room_controller_rules.h"
#include "hall/room/logic/room_texts.h"
#include "platform/gbk_text.h"

namespace hall::room {

namespace {

namespace r = net::room;

RoomUser UserFromEntry(const r::RoomUserEntry& e) {
    RoomUser u;
    u.number = e.userNumber;
    u.name = FromGbk(e.name);
    u.silver = e.silver;
    u.wins = e.wins;
    u.losses = e.losses;
    u.draws = e.draws;
    u.escapes = e.escapes;
    u.face = e.face;
    u.status = e.status;
    u.levelTitle = FromGbk(e.levelTitle);
    u.gameValue = e.gameValue;
    u.rating = e.rating;
    u.score = e.score;
    u.vip = e.vip;
    return u;
}

// The figures every user record carries, from a seat event.
template <class User>
void TakeFigures(User& u, const r::SeatEvent& e) {
    u.silver = e.silver;
    u.wins = e.wins;
    u.losses = e.losses;
    u.draws = e.draws;
    u.escapes = e.escapes;
    u.levelTitle = FromGbk(e.levelTitle);
    u.rating = e.rating;
    u.score = e.score;
}

template <class User>
void TakeFigures(User& u, const r::UserFigures& f) {
    u.silver = f.silver;
    u.wins = f.wins;
    u.losses = f.losses;
    u.draws = f.draws;
    u.escapes = f.escapes;
    u.levelTitle = FromGbk(f.levelTitle);
    u.rating = f.rating;
    u.score = f.score;
    u.vip = f.vip;
}

bool IsStanding(int32_t status) { return status == r::kFree || status == 0; }

}  // namespace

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
        TableRecord& table = model_.tables[size_t(own->number)];
        if (message.passwordOwner != 0 && message.passwordOwner == table.passwordOwner)
            table.clearPassword();
    }
    standOwnUp();
    users_->setStatusIcon(model_.own.number);
    const QString text = FromGbk(message.text);
    if (!text.isEmpty() && text != model_.own.name) dialogs_.showMessage(text);
}

void RoomController::onPasswords(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg43>(p);
    if (!layout || !open_) return;
    for (const r::TablePassword& entry : r::FromLayout43(*layout)) {
        if (entry.password.empty() || !model_.validTable(entry.table)) continue;
        TableRecord& table = model_.tables[size_t(entry.table)];
        table.passwordOwner = entry.owner;
        table.password = FromGbk(entry.password);
        tables_->redrawTable(entry.table);
    }
}

void RoomController::onEntered(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg54>(p);
    if (!layout || !open_) return;
    const r::RoomPair pair = r::PairFrom(*layout);
    if (!model_.identity.sameRoom(pair.server, pair.room) ||
        layout->userNumber != model_.own.number)
        return;
    auto state = r::RoomStateRequest(model_.identity.tableCount, pair);
    send(state);
    users_->rebuildUserList();
    tables_->setWaitingShown(false);
    if (chat_) chat_->joinRoomChat(pair.server, pair.room);
    emit roomEntryConfirmed();
    if (matchRoom()) tables_->setWaitingShown(true);
    if (IsServerSeatedKind(model_.identity.kind)) sendAutoSeat();
}

void RoomController::onUsers(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg55>(p);
    if (!layout || !open_) return;
    const r::RoomUsers list = r::FromLayout55(*layout);
    if (receivedParts_.count(list.part)) return;  // a part already taken for this room
    const bool first = receivedParts_.empty();
    receivedParts_.insert(list.part);
    if (first) model_.users.clear();
    for (const r::RoomUserEntry& entry : list.users) {
        const bool own = entry.userNumber == model_.own.number;
        if (matchRoom() && !own) continue;
        RoomUser user = UserFromEntry(entry);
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
            s.state = entry.status;
            s.gameValue = entry.gameValue;
            s.vip = entry.vip;
        }
        if (own) {
            const QString nickname = model_.own.nickname;
            static_cast<RoomUser&>(model_.own) = user;
            model_.own.nickname = user.name.isEmpty() ? nickname : user.name;
            if (model_.own.name.isEmpty()) model_.own.name = model_.own.nickname;
            emit ownSilverChanged(model_.own.silver);
        } else {
            model_.users.put(std::move(user));
        }
    }
    tables_->redrawAll();
    users_->rebuildUserList();
}

void RoomController::onSat(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg58>(p);
    if (!layout || !open_) return;
    const r::SeatEvent e = r::SeatEventFrom(*layout);
    if (!model_.identity.sameRoom(e.server, e.room) || !model_.validSeat(e.table, e.seat)) return;
    const QString number = QString::number(e.userNumber);
    if (e.userNumber != model_.own.number) {
        RoomUser user;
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
    table.passwordOwner = e.passwordOwner;
    table.password = FromGbk(e.password);
    tables_->redrawTable(e.table);
    users_->setStatusIcon(e.userNumber);
    if (e.userNumber == model_.own.number) {
        ticketSeat_ = std::pair{e.table, e.seat};
        if (startPending_ == ticketSeat_) startOnSittingWhenTicketKnown(e.table, e.seat);
    }
}

void RoomController::onStood(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg59>(p);
    if (!layout || !open_) return;
    const r::SeatEvent e = r::SeatEventFrom(*layout);
    if (!model_.identity.sameRoom(e.server, e.room) || !model_.validSeat(e.table, e.seat)) return;
    if (e.userNumber == model_.own.number) {
        tables_->hideReadyButton();
        forgetOwnSeat();
    }
    TableRecord& table = model_.tables[size_t(e.table)];
    if (table.passwordOwner != 0 && table.passwordOwner == e.userNumber) table.clearPassword();
    table.freeSeat(e.seat);
    tables_->redrawTable(e.table);
    setStatus(e.userNumber, SeatState::kFree, true);
}

void RoomController::onGameStart(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg64>(p);
    if (!layout || !open_) return;
    const r::SeatEvent e = r::SeatEventFrom(*layout);
    if (!model_.identity.sameRoom(e.server, e.room) || !model_.validSeat(e.table, e.seat)) return;
    if (matchRoom()) {
        tables_->setWaitingShown(false);
        startGameProgram(e.table, e.seat);
        return;
    }
    tables_->hideReadyButton();
    TableRecord& table = model_.tables[size_t(e.table)];
    // One start per game: the first 64 turns the table to playing, a repeat finds it so.
    if (table.seats[size_t(e.seat)].state == SeatState::kPlaying) return;
    for (SeatRecord& s : table.seats) {
        if (!s.occupied()) continue;
        s.state = SeatState::kPlaying;
        setStatus(s.occupantNumber(), SeatState::kPlaying, false);
    }
    tables_->redrawTable(e.table);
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
    model_.tables[size_t(e.table)].seats[size_t(e.seat)].state = SeatState::kReady;
    tables_->redrawTable(e.table);
    setStatus(e.userNumber, SeatState::kReady, false);
}

void RoomController::onTableState(const net::Packet& p, int32_t state) {
    const auto layout = net::UnpackAs<net::GeneralBody>(p);
    if (!layout || !open_) return;
    const r::SeatEvent e = r::SeatEventFrom(*layout);
    if (!model_.identity.sameRoom(e.server, e.room) || !model_.validTable(e.table)) return;
    TableRecord& table = model_.tables[size_t(e.table)];
    bool ownHere = false;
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
    notice.countdownSeconds = 10;
    switch (reply.result) {
        case r::kSitSeatTaken:
            dialogs_.showMessage(texts::kSeatTaken);
            return;
        case r::kSitNotSignedUp:
            notice.text = texts::kNotSignedUp;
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
    if (!model_.validSeat(reply.table, reply.seat)) return;
    sitOwnUser(reply.table, reply.seat, FromGbk(reply.text), reply.passwordOwner);
    const gamelist::GameEntry* g = game();
    if (g && StartsOnSitting(g->gameKind)) startOnSittingWhenTicketKnown(reply.table, reply.seat);
    model_.own.status = SeatState::kSeated;
    users_->setStatusIcon(model_.own.number);
}

void RoomController::onLeftTable(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg71>(p);
    if (!layout || !open_) return;
    const r::SeatEvent e = r::SeatEventFrom(*layout);
    const bool same = model_.identity.sameRoom(e.server, e.room);
    const int32_t leaver = layout->userNumber;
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
    const bool whole = e.seat == r::kWholeTable;
    if (leaver == model_.own.number) {
        if (const TableRecord* own = model_.ownTable()) {
            TableRecord& ownTable = model_.tables[size_t(own->number)];
            const int ownSeat = ownTable.seatOf(model_.ownNumberText());
            const bool mine = whole ? ownTable.number == e.table
                                    : ownTable.number == e.table && ownSeat == e.seat;
            if (whole || mine) {
                if (ownTable.passwordOwner == model_.own.number) ownTable.clearPassword();
            }
            if (mine) {
                ownTable.seats[size_t(ownSeat)].clear();
                forgetOwnSeat();
                tables_->hideReadyButton();
                setStatus(model_.own.number, SeatState::kFree, true);
            }
        }
    }
    const gamelist::GameEntry* g = game();
    const int n = g ? g->seatsPerTable : 0;
    const int m = g ? g->minPlayers : 0;
    for (int j = 0; j < kSeatsPerTable; ++j) {
        SeatRecord& s = table.seats[size_t(j)];
        if (!s.occupied()) continue;
        const int32_t user = s.occupantNumber();
        // An occupant the room does not know is left alone.
        if (user != model_.own.number && !model_.users.contains(user)) continue;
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
    tables_->redrawTable(e.table);
}

void RoomController::onTablesReset(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg72>(p);
    if (!layout || !open_) return;
    const r::SeatEvent e = r::SeatEventFrom(*layout);
    if (!model_.identity.sameRoom(e.server, e.room)) return;
    standOwnUp();
    tables_->hideReadyButton();
    users_->setStatusIcon(model_.own.number);
    for (TableRecord& table : model_.tables) {
        for (int seat = 0; seat < kSeatsPerTable; ++seat) {
            if (!table.seats[size_t(seat)].occupied()) continue;
            const int32_t user = table.seats[size_t(seat)].occupantNumber();
            table.freeSeat(seat);
            // Everybody stands now; the list must not keep them at a table.
            setStatus(user, SeatState::kFree, true);
        }
        tables_->redrawTable(table.number);
    }
}

void RoomController::onServerMessage(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg75>(p);
    if (!layout || layout->first != 0) return;
    dialogs_.showMessage(FromGbk(layout->text));
}

void RoomController::onRefreshUsers(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg77>(p);
    if (!layout || !open_) return;
    const r::RoomPair pair = r::PairFrom(*layout);
    if (model_.identity.sameRoom(pair.server, pair.room) && layout->userNumber == model_.own.number)
        users_->rebuildUserList();
}

void RoomController::onGangs(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg78>(p);
    if (!layout || !open_) return;
    for (const r::GangEntry& entry : r::FromLayout78(*layout)) {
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
    if (f.userNumber == model_.own.number) {
        TakeFigures(model_.own, f);
        users_->addOrUpdateUserRow(f.userNumber);
        emit ownSilverChanged(model_.own.silver);
        return;
    }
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
    users_->rebuildFriends();
    users_->addOrUpdateUserRow(f.userNumber);
}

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
                clearAllTables();
                dialogs_.showMessage(event.kind == r::kLinkLost ? texts::kLinkLost
                                                                : texts::kLoggedInElsewhere);
                emit roomEndedByServer();
                return;
            case r::kStandUpPrompt:
                ownSeatClicked(-1, -1);
                return;
            case r::kReadyPrompt: {
                bool ok = false;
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
    users_->removeUserRows(user->name);
}

void RoomController::onStoredSettings(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg122>(p);
    if (!layout) return;
    settings_ = r::SettingsFrom(*layout);
    if (settingsView_) settingsView_->showSettings(FormFrom(settings_));
    emit storedBossKeyArrived(FromGbk(settings_.bossKey));
}

void RoomController::onSettingsResult(const net::Packet& p) {
    const auto layout = net::UnpackAs<net::Msg120>(p);
    if (!layout || !pendingSettings_) return;
    const SettingsForm form = *pendingSettings_;
    pendingSettings_.reset();
    RoomNotice notice;
    notice.compact = true;
    notice.countdownSeconds = 5;
    if (layout->value == 0) {
        notice.text = texts::kSettingsFailed;
        notice.icon = 1;
        if (dialogs_.showNotice(notice) && settingsView_) settingsView_->closeSettings();
        return;
    }
    settings_ = SettingsFromForm(form, model_.own.name);
    const bool bound = !env_.bindBossKey || env_.bindBossKey(form.bossKey);
    notice.icon = 2;
    notice.text = bound ? texts::kSettingsChanged : texts::kHotKeyTaken;
    const bool ok = dialogs_.showNotice(notice);
    if (bound && ok && settingsView_) settingsView_->closeSettings();
}

}  // namespace hall::room
