/*
 * Drives the game-service page. The Ask methods send requests carrying the user number through the
 * sink, and HandlePacket turns the server's replies into view updates. A statistics reply refills
 * games_ and selects the first game, and ChooseGame and showChosen keep the shown numbers in step
 * with chosen_. Reset asks the user to confirm, checks silver and tier, then sends the chosen
 * game's current value. A successful reset reply zeroes that statistic locally for each matching
 * game.
 */
#include "coffrex/items/logic/items_controller.h"

#include "coffrex/app/logic/silver_update.h"
#include "net/service/service_messages.h"
#include "platform/gbk_text.h"

namespace coffrex::items {

namespace svc = net::service;

namespace {

// Maps a ResetKind number to one field of a game: kRating gives rating, kEscapes gives escapes,
// and any other value, kScore included, gives score. It returns a reference, so callers can both
// read the field and set it to 0.
int& StatOf(GameStats& game, int kind) {
    return kind == int(ResetKind::kRating)    ? game.rating
           : kind == int(ResetKind::kEscapes) ? game.escapes
                                              : game.score;
}

}  // namespace

ItemsController::ItemsController(Account& account, RequestSink& sink, ItemsView& view)
    : account_(account), sink_(sink), view_(view) {}

void ItemsController::Start() { view_.SetResetButtonsVisible(false); }

void ItemsController::AskStatistics() {
    auto message = svc::ToLayout(svc::StatisticsRequest{account_.userNumber()});
    sink_.Send(message);
}

void ItemsController::AskShopItems() {
    auto message = svc::ToAllItemsRequest(svc::ItemsRequest{account_.userNumber()});
    sink_.Send(message);
}

void ItemsController::AskOwnItems() {
    auto message = svc::ToOwnItemsRequest(svc::ItemsRequest{account_.userNumber()});
    sink_.Send(message);
}

void ItemsController::ChooseGame(int index) {
    // Out-of-range indexes, such as -1, leave the current choice unchanged.
    if (index < 0 || index >= int(games_.size())) return;
    chosen_ = index;
    showChosen();
}

void ItemsController::showChosen() {
    // With no valid choice, for example after an empty statistics list, the three boxes are
    // blanked.
    if (chosen_ < 0 || chosen_ >= int(games_.size())) {
        view_.ShowStats({}, {}, {});
        return;
    }
    const GameStats& game = games_[size_t(chosen_)];
    view_.ShowStats(QString::number(game.score), QString::number(game.rating),
                    QString::number(game.escapes));
}

void ItemsController::Reset(ResetKind kind) {
    // With no game chosen there is nothing to reset (the buttons only show once a list came).
    if (chosen_ < 0 || chosen_ >= int(games_.size())) return;
    if (!view_.Ask(QStringLiteral("清零需要消耗一定的银子，现在就清零吗？"))) return;
    // Only users with no silver and a tier below 3 are stopped here. Tier 3 and above may go on
    // with zero silver, and any positive balance goes on.
    if (account_.silver() <= 0 && account_.tier() < 3) {
        if (view_.Ask(QStringLiteral("对不起，银子数不够，现在就获取银子吗？"))) {
            view_.OpenCentrePage(QStringLiteral("/gczedit.aspx"));
        }
        return;
    }
    GameStats& game = games_[size_t(chosen_)];
    svc::Reset request;
    request.userNumber = account_.userNumber();
    request.game = game.game;
    // The value before the reset goes with the request, read through StatOf by the kind's number
    // (1 score, 2 rating, 3 escapes).
    request.currentValue = StatOf(game, int(kind));
    request.memberTier = account_.tier();
    request.kind = int(kind);
    auto message = svc::ToLayout(request);
    sink_.Send(message);
}

void ItemsController::HandlePacket(const net::Packet& packet) {
    // Silver updates are taken first and end the handling. Other packets are matched by type, and
    // any that fail to unpack are dropped without a message.
    if (TakeSilverUpdate(packet, account_)) return;
    switch (packet.type) {
        case svc::msg::kStatisticsReply:
            if (const auto layout = net::UnpackAs<svc::StatisticsReplyMsg>(packet)) {
                games_.clear();
                QStringList names;
                for (const auto& entry : svc::FromLayout(*layout).games) {
                    games_.push_back({entry.game, FromGbk(entry.name), entry.score, entry.rating,
                                      entry.escapes});
                    names << games_.back().name;
                }
                // The first game is selected if any came back, otherwise -1. ShowGames gets this
                // index, and showChosen then fills or blanks the numbers.
                chosen_ = games_.empty() ? -1 : 0;
                view_.ShowGames(names, chosen_);
                showChosen();
                // The reset buttons only show once a statistics reply has arrived, even an empty
                // one.
                view_.SetResetButtonsVisible(true);
            }
            break;
        case svc::msg::kResetReply:
            if (const auto layout = net::UnpackAs<svc::ResetReplyMsg>(packet)) {
                const svc::ResetReply reply = svc::FromLayout(*layout);
                if (reply.result == 0) {
                    view_.ShowMessage(QStringLiteral("对不起，清零失败，请重试！"));
                    break;
                }
                // The server has cleared the statistic: it now stands at 0.
                for (GameStats& game : games_) {
                    // Each entry with the replied game number is zeroed, using the kind carried in
                    // the reply.
                    if (game.game == reply.game) StatOf(game, reply.kind) = 0;
                }
                showChosen();
                view_.ShowMessage(QStringLiteral("恭喜您，清零成功！"));
            }
            break;
        case svc::msg::kAllItemsReply:
            if (const auto layout = net::UnpackAs<svc::AllItemsReplyMsg>(packet)) {
                std::vector<ShopRow> rows;
                for (const auto& item : svc::FromLayout(*layout).items) {
                    rows.push_back({FromGbk(item.name), QString::number(item.price),
                                    FromGbk(item.use), QString::number(item.number)});
                }
                view_.ShowShopItems(rows);
            }
            break;
        case svc::msg::kOwnItemsReply:
            if (const auto layout = net::UnpackAs<svc::OwnItemsReplyMsg>(packet)) {
                std::vector<OwnRow> rows;
                for (const auto& item : svc::FromLayout(*layout).items) {
                    rows.push_back({FromGbk(item.name), QString::number(item.count)});
                }
                view_.ShowOwnItems(rows);
            }
            break;
        case svc::msg::kItemResult:
            if (const auto layout = net::UnpackAs<svc::ItemResultMsg>(packet)) {
                // Any non-zero result counts as success.
                view_.ShowMessage(svc::FromLayout(*layout).result != 0 ? QStringLiteral("成功")
                                                                       : QStringLiteral("未成功"));
            }
            break;
        default:
            break;
    }
}

}  // namespace coffrex::items
