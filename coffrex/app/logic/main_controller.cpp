/*
 * Keeps the main dialog's header in step with the account and passes service packets into the
 * account. The constructor ties refresh to the account's silver, tier and safe-box signals. Start
 * draws the header, picks the first page and asks for the safe-box balance. After that, each
 * packet that changes the account redraws the header through those signals.
 */
#include "coffrex/app/logic/main_controller.h"

#include "coffrex/app/logic/safe_box_query.h"
#include "coffrex/app/logic/silver_update.h"

namespace coffrex {

// Values 0 to 3 map straight onto the enum; for example 2 gives the game page, while -1 or 4 give
// the personal page.
Page FirstPage(int field) {
    if (field < 0 || field >= kPageCount) return Page::kProfile;
    return static_cast<Page>(field);
}

MainController::MainController(Account& account, RequestSink& sink, MainView& view,
                               int firstPageField)
    : account_(account), sink_(sink), view_(view), firstPageField_(firstPageField) {
    connect(&account_, &Account::silverChanged, this, &MainController::refresh);
    connect(&account_, &Account::tierChanged, this, &MainController::refresh);
    connect(&account_, &Account::safeBoxChanged, this, &MainController::refresh);
}

Header MainController::header() const {
    Header h;
    h.userName = account_.userName();
    h.userNumber = QString::number(account_.userNumber());
    h.silver = QString::number(account_.silver());
    h.tierName = TierName(account_.tier());
    h.expiry = HeaderExpiry(account_);
    // Until a balance reply has arrived, the safe box reads "未知" rather than a misleading zero.
    h.safeBox = account_.safeBoxKnown() ? QString::number(account_.safeBoxSilver())
                                        : QStringLiteral("未知");
    return h;
}

void MainController::refresh() { view_.ShowHeader(header()); }

void MainController::Start() {
    refresh();
    view_.ShowPage(FirstPage(firstPageField_));
    SendSafeBoxQuery(account_, sink_);
}

void MainController::HandlePacket(const net::Packet& packet) {
    // A packet taken as the balance reply is not also tried as a silver update.
    if (TakeSafeBoxBalance(packet, account_)) return;
    TakeSilverUpdate(packet, account_);
}

}  // namespace coffrex
