/*
 * Builds the room's user-list pane: a tab bar above a stacked widget holding the all-players view
 * and the friends view. Both views are built on proxies owned by the presenter. The view calls
 * from the room controller are forwarded to the presenter, and after a full rebuild updateTabs
 * adds or removes the friends tab. A context-menu request from either list maps the proxy row to a
 * user number, builds that user's menu from the room model, and shows it with the room actions.
 */
#include "hall/room/ui/user_list_pane.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "hall/room/ui/user_list_table_view.h"
#include "hall/room/ui/user_menu_popup.h"

namespace hall::room {

namespace {
constexpr int kTabHeight = 21;  // the lists start this far below the pane's top
const QString kAllPlayersTab = QStringLiteral("所有玩家");
const QString kFriendsTab = QStringLiteral("我的好友");
}  // namespace

// Member order matters here: presenter_ is declared before the views, so it exists when its sorted
// proxies are handed to their constructors.
UserListPane::UserListPane(const RoomModel& room, RoomActions& actions, QWidget* parent)
    : QWidget(parent),
      room_(room),
      actions_(actions),
      presenter_(room),
      tabs_(new QTabBar(this)),
      lists_(new QStackedWidget(this)),
      allPlayers_(new UserListTableView(presenter_.allPlayersSorted(), kAllPlayersTab, lists_)),
      friends_(new UserListTableView(presenter_.friendsSorted(), kFriendsTab, lists_)) {
    setAccessibleName(QStringLiteral("用户列表"));
    tabs_->setAccessibleName(QStringLiteral("用户列表分页"));
    tabs_->setFocusPolicy(Qt::StrongFocus);
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setFixedHeight(kTabHeight);
    // Only the first tab is added here. updateTabs adds the friends tab when the presenter asks
    // for it.
    tabs_->addTab(kAllPlayersTab);
    lists_->addWidget(allPlayers_);
    lists_->addWidget(friends_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabs_);
    layout->addWidget(lists_, 1);
    setTabOrder(tabs_, allPlayers_);
    setTabOrder(allPlayers_, friends_);

    connect(tabs_, &QTabBar::currentChanged, lists_,
            [this](int tab) { lists_->setCurrentIndex(tab == 1 ? 1 : 0); });
    for (UserListTableView* list : {allPlayers_, friends_}) {
        // The reference is to a proxy owned by presenter_, so it stays valid for as long as the
        // pane and the connection exist.
        auto& rows =
            list == allPlayers_ ? presenter_.allPlayersSorted() : presenter_.friendsSorted();
        connect(list, &UserListTableView::menuRequested, this,
                [this, &rows](int row, const QPoint& at) { openMenu(rows, row, at); });
    }
    updateTabs();
}

// The lists show the presenter's models: they go first, before the members they look at.
UserListPane::~UserListPane() { delete lists_; }

// Keeps the tab count in step with presenter_.showsFriends(). It is called at construction and
// after each full rebuild, not after single-row updates.
void UserListPane::updateTabs() {
    const bool wanted = presenter_.showsFriends();
    if (wanted && tabs_->count() == 1) {
        tabs_->addTab(kFriendsTab);
    } else if (!wanted && tabs_->count() > 1) {
        // Switching to the first tab before removing the second drives currentChanged, so the
        // stack returns to all players rather than leaving the friends list showing.
        tabs_->setCurrentIndex(0);
        tabs_->removeTab(1);
    }
}

void UserListPane::rebuildUserList() {
    presenter_.rebuildUserList();
    updateTabs();
}

void UserListPane::addOrUpdateUserRow(int32_t userNumber) {
    presenter_.addOrUpdateUserRow(userNumber);
}

void UserListPane::removeUserRows(const QString& name) { presenter_.removeUserRows(name); }

void UserListPane::setStatusIcon(int32_t userNumber) { presenter_.setStatusIcon(userNumber); }

void UserListPane::rebuildFriends() { presenter_.rebuildFriends(); }

// `row` is a proxy (sorted) row. It is read back through the same proxy, so the user number
// matches what was on screen.
void UserListPane::openMenu(const UserListSortProxy& rows, int row, const QPoint& globalPos) {
    const QModelIndex shown = rows.index(row, 0);
    if (!shown.isValid()) return;
    const int32_t user = shown.data(kUserNumberRole).toInt();
    const auto menuLayout = BuildUserMenu(room_, user, UserMenuVariant::kUserList);
    // BuildUserMenu gives nothing when the user is no longer in the room model, and no menu is
    // shown then.
    if (!menuLayout) return;  // the user left meanwhile
    ShowUserMenu(*menuLayout, globalPos, this, actions_);
}

}  // namespace hall::room
