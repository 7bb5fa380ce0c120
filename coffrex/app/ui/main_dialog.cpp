/*
 * Builds the main dialog: a header grid of six value labels above a tab widget holding the four
 * pages. The dialog is the controller's MainView. plumbing_ routes packets addressed to the dialog
 * into controller_.HandlePacket, and controller_ sends through plumbing_'s sink. Start starts each
 * page, then the controller.
 */
#include "coffrex/app/ui/main_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "coffrex/app/ui/coffrex_style.h"
#include "coffrex/bank/ui/bank_page.h"
#include "coffrex/items/ui/items_page.h"
#include "coffrex/member/ui/member_page.h"
#include "coffrex/profile/ui/profile_page.h"

namespace coffrex {
namespace {

// Each caption sits at its column and its value at the next one, so a header row of three values
// uses six grid columns. Values are selectable and carry their caption as accessible name.
QLabel* Value(QWidget* parent, const QString& caption, QGridLayout* grid, int row, int column) {
    auto* label = new QLabel(parent);
    label->setAccessibleName(caption);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    grid->addWidget(new QLabel(caption, parent), row, column);
    grid->addWidget(label, row, column + 1);
    return label;
}

}  // namespace

MainDialog::MainDialog(const PageContext& context, int firstPageField, QWidget* parent)
    : QDialog(parent),
      plumbing_(this, context.link, [this](const net::Packet& p) { controller_.HandlePacket(p); }),
      controller_(context.account, plumbing_.sink(), *this, firstPageField) {
    setWindowTitle(QStringLiteral("服务"));
    ApplyCoffrexColours(this);
    auto* layout = new QVBoxLayout(this);

    auto* header = new QGroupBox(this);
    auto* grid = new QGridLayout(header);
    userName_ = Value(header, QStringLiteral("用户名："), grid, 0, 0);
    userNumber_ = Value(header, QStringLiteral("用户ID："), grid, 0, 2);
    silver_ = Value(header, QStringLiteral("银子数："), grid, 0, 4);
    silver_->setStyleSheet(QStringLiteral("color: red;"));
    tier_ = Value(header, QStringLiteral("会员类型："), grid, 1, 0);
    expiry_ = Value(header, QStringLiteral("会员到期日："), grid, 1, 2);
    safeBox_ = Value(header, QStringLiteral("保险箱银子："), grid, 1, 4);
    layout->addWidget(header);

    tabs_ = new QTabWidget(this);
    tabs_->setAccessibleName(QStringLiteral("服务"));
    profile_ = new profile::ProfilePage(context, tabs_);
    bank_ = new bank::BankPage(context, tabs_);
    items_ = new items::ItemsPage(context, tabs_);
    member_ = new member::MemberPage(context, tabs_);
    // The tabs are added in the enum's order because ShowPage uses a Page's value as the tab
    // index.
    tabs_->addTab(profile_, QStringLiteral("个人资料"));
    tabs_->addTab(bank_, QStringLiteral("银行服务"));
    tabs_->addTab(items_, QStringLiteral("游戏服务"));
    tabs_->addTab(member_, QStringLiteral("会员专区"));
    layout->addWidget(tabs_, 1);
    resize(820, 600);
}

void MainDialog::Start() {
    profile_->Start();
    bank_->Start();
    items_->Start();
    member_->Start();
    // The controller comes last, so the header, the page choice and the safe-box query follow
    // every page's own start.
    controller_.Start();
}

void MainDialog::BringToFront() {
    // A minimised dialog is restored first; otherwise raising and activating it would leave it
    // minimised.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void MainDialog::ShowHeader(const Header& header) {
    // The last header drawn is kept for shownHeader.
    shown_ = header;
    userName_->setText(header.userName);
    userNumber_->setText(header.userNumber);
    silver_->setText(header.silver);
    tier_->setText(header.tierName);
    expiry_->setText(header.expiry);
    safeBox_->setText(header.safeBox);
}

void MainDialog::ShowPage(Page page) { tabs_->setCurrentIndex(static_cast<int>(page)); }

}  // namespace coffrex
