/*
 * Runs the client side of a dice game. linkUp sends a join request built from the command line,
 * and onPacket dispatches each received message by type to a handler that updates state_. Every
 * change ends with show(), which hands the whole state to the view. joined_ gates turn, roll and
 * result messages until a join reply is accepted. state_.over stops all packet handling once the
 * game ends, is refused or called off, or the link drops, while roll and tick are called from
 * outside.
 */
#include "games/demo/dice_game_controller.h"

#include <algorithm>

#include "net/messages/dice.h"
#include "platform/gbk_text.h"

namespace demo_game {
namespace {

namespace dice = net::dice;

QString Silver(int64_t delta) {
    // Positive deltas get an explicit plus sign; negative ones already carry their minus.
    return (delta > 0 ? QStringLiteral("+") : QString()) + QString::number(delta);
}

}  // namespace

// Maps each known join refusal code to a message for the player; any other code gets the generic
// refusal text.
QString JoinRefusalText(int32_t result) {
    switch (result) {
        case dice::kJoinNoGame:
            return QStringLiteral("本桌游戏尚未开始或已经结束。");
        case dice::kJoinNotSeated:
            return QStringLiteral("您不在这张桌子的这个座位上。");
        case dice::kJoinWrongTicket:
            return QStringLiteral("游戏凭证不符，无法加入游戏。");
        case dice::kJoinWrongAddress:
            return QStringLiteral("请从游戏大厅进入游戏。");
        case dice::kJoinAlreadyJoined:
            return QStringLiteral("您已经在另一个游戏窗口中。");
        case dice::kJoinBadVersion:
            return QStringLiteral("游戏版本不符，请升级游戏。");
        default:
            return QStringLiteral("无法加入游戏。");
    }
}

DiceGameController::DiceGameController(const GameCommandLine& line, PacketSink& sink,
                                       DiceView& view)
    : line_(line), sink_(sink), view_(view) {
    // The own seat and table come from the command line, and later decide whether a turn belongs
    // to this player.
    state_.ownSeat = line.seat;
    state_.table = line.table;
    state_.status = QStringLiteral("正在连接游戏服务器...");
}

void DiceGameController::linkUp() {
    dice::Join join;
    join.userNumber = line_.userNumber;
    join.room = line_.room;
    join.table = line_.table;
    join.seat = line_.seat;
    // The ticket sent to the server is the command line's value10.
    join.ticket = line_.value10;
    join.name = ToGbkLimited(line_.name, 32);
    net::DiceJoin message = dice::ToLayout(join);
    sink_.send(message);
    state_.status = QStringLiteral("已连接游戏服务器，正在加入游戏...");
    show();
}

void DiceGameController::linkDown() {
    if (state_.over) return;  // the link ends after every game; nothing to say then
    state_.over = true;
    state_.canRoll = false;
    state_.turnSeat.reset();
    // joined_ tells a drop after an accepted join apart from a link that never got that far.
    state_.status = joined_ ? QStringLiteral("与游戏服务器的连接已断开。")
                            : QStringLiteral("无法连接游戏服务器");
    show();
}

void DiceGameController::onPacket(const net::Packet& packet) {
    if (state_.over) return;
    switch (packet.type) {
        case net::msg::kDiceJoinReply:
            return onJoinReply(packet);
        case net::msg::kDiceTurn:
            return onTurn(packet);
        case net::msg::kDiceRolled:
            return onRolled(packet);
        case net::msg::kDiceResult:
            return onResult(packet);
        case net::msg::kDiceCalledOff:
            // A called-off message that fails to unpack is ignored; otherwise the game ends at
            // once with no result.
            if (!net::UnpackAs<net::DiceCalledOff>(packet)) return;
            state_.over = true;
            state_.canRoll = false;
            state_.turnSeat.reset();
            state_.status = QStringLiteral("本局游戏已取消。");
            return show();
        default:
            return;
    }
}

void DiceGameController::onJoinReply(const net::Packet& packet) {
    auto layout = net::UnpackAs<net::DiceJoinReply>(packet);
    // A join reply after an accepted one is ignored, so the player list is never rebuilt mid-game.
    if (!layout || joined_) return;
    const dice::JoinReply reply = dice::JoinReplyFrom(*layout);
    if (reply.result != dice::kJoinAccepted) {
        // A refusal sets over, so every later packet is dropped.
        state_.over = true;
        state_.status = JoinRefusalText(reply.result);
        return show();
    }
    joined_ = true;
    state_.stake = reply.stake;
    state_.players.clear();
    for (const dice::SeatPlayer& p : reply.players) {
        DicePlayer player;
        player.seat = p.seat;
        player.userNumber = p.userNumber;
        player.name = FromGbk(p.name);
        state_.players.push_back(player);
    }
    // Players are kept in seat order, whatever order the reply lists them in.
    std::sort(state_.players.begin(), state_.players.end(),
              [](const DicePlayer& a, const DicePlayer& b) { return a.seat < b.seat; });
    state_.status = QStringLiteral("等待其他玩家进入游戏...");
    show();
}

void DiceGameController::onTurn(const net::Packet& packet) {
    auto layout = net::UnpackAs<net::DiceTurn>(packet);
    if (!layout || !joined_) return;
    const dice::Turn turn = dice::TurnFrom(*layout);
    // For example, if the players still rolling reached totals 7, 9 and 9, best is 9, and only the
    // two players with 9 remain in the next round; players who left drop out.
    if (turn.round != state_.round) {
        // A new round: only the players tied for the lead roll in it.
        int32_t best = 0;
        for (const DicePlayer& p : state_.players)
            if (p.inRound && !p.left && p.dice) best = std::max(best, p.total);
        for (DicePlayer& p : state_.players) p.inRound = p.inRound && !p.left && p.total == best;
        state_.round = turn.round;
    }
    state_.turnSeat = turn.seat;
    // A negative countdown from the server is shown as 0.
    state_.secondsLeft = std::max(0, turn.secondsLeft);
    // Each turn message resets canRoll, so it is true only while the turn is this player's.
    state_.canRoll = turn.seat == state_.ownSeat;
    updateTurnText();
    show();
}

void DiceGameController::onRolled(const net::Packet& packet) {
    auto layout = net::UnpackAs<net::DiceRolled>(packet);
    if (!layout || !joined_) return;
    const dice::Rolled rolled = dice::RolledFrom(*layout);
    DicePlayer* player = playerAt(rolled.seat);
    // A roll for a seat not in the player list is ignored.
    if (!player) return;
    player->dice = rolled.dice;
    player->total = rolled.total;
    player->byServer = rolled.byServer;
    // Clears canRoll also when the server rolled for this player on timeout.
    if (rolled.seat == state_.ownSeat) state_.canRoll = false;
    state_.status = QStringLiteral("%1 掷出了 %2 点").arg(player->name).arg(rolled.total);
    if (rolled.byServer) state_.status += QStringLiteral("（超时，系统代掷）");
    show();
}

void DiceGameController::onResult(const net::Packet& packet) {
    auto layout = net::UnpackAs<net::DiceResult>(packet);
    if (!layout || !joined_) return;
    const dice::Result result = dice::ResultFrom(*layout);
    for (const dice::SeatOutcome& s : result.seats) {
        DicePlayer* player = playerAt(s.seat);
        // Outcomes for seats not in the player list are skipped.
        if (!player) continue;
        player->silverDelta = s.silverDelta;
        player->won = s.won;
        player->left = s.left;
        player->total = s.total;
    }
    state_.over = true;
    state_.canRoll = false;
    state_.turnSeat.reset();
    const DicePlayer* own = playerAt(state_.ownSeat);
    const QString winner = nameAt(result.winnerSeat);
    state_.status = QStringLiteral("%1 赢了！").arg(winner);
    // The silver part is appended only when this seat's outcome carried a silver change.
    if (own && own->silverDelta)
        state_.status += QStringLiteral(" 您的银子 %1 两。").arg(Silver(*own->silverDelta));
    show();
}

void DiceGameController::roll() {
    // Does nothing unless it is this player's turn and no request has been sent for it yet.
    if (!state_.canRoll) return;
    state_.canRoll = false;  // one request per turn
    net::DiceRollRequest message = dice::RollRequest(line_.userNumber, state_.ownSeat);
    sink_.send(message);
    state_.status = QStringLiteral("正在掷骰子...");
    show();
}

void DiceGameController::tick() {
    // The countdown is for display only: it stops at zero, and the next turn message sets it
    // afresh.
    if (state_.over || !state_.turnSeat || state_.secondsLeft <= 0) return;
    --state_.secondsLeft;
    updateTurnText();
    show();
}

void DiceGameController::updateTurnText() {
    if (!state_.turnSeat) return;
    QString text = *state_.turnSeat == state_.ownSeat
                       ? QStringLiteral("轮到您掷骰子了（还剩%1秒）").arg(state_.secondsLeft)
                       : QStringLiteral("等待 %1 掷骰子（还剩%2秒）")
                             .arg(nameAt(*state_.turnSeat))
                             .arg(state_.secondsLeft);
    // Rounds after the first are prefixed with their play-off round number.
    if (state_.round > 1) text = QStringLiteral("第%1轮加赛：").arg(state_.round) + text;
    state_.status = text;
}

DicePlayer* DiceGameController::playerAt(int32_t seat) {
    for (DicePlayer& p : state_.players)
        if (p.seat == seat) return &p;
    return nullptr;
}

QString DiceGameController::nameAt(int32_t seat) const {
    for (const DicePlayer& p : state_.players)
        if (p.seat == seat) return p.name;
    // An unknown seat is shown by its number counted from 1, so seat 0 reads as seat 1.
    return QStringLiteral("座位%1").arg(seat + 1);
}

// The view always receives the whole state, never a partial change.
void DiceGameController::show() { view_.render(state_); }

}  // namespace demo_game
