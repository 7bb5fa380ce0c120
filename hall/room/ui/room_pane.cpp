/*
 * Builds the room view and owns, in this order, the room link, the widget dialogs, the controller
 * and the chat link, each made in build because it takes references to the earlier ones. It lays
 * the toolbar over the table page, makes a parentless user list for the main frame to adopt, and
 * routes toolbar clicks either to its own slots or on as its own signals. Both constructors end in
 * build.
 */
#include "hall/room/ui/room_pane.h"

#include <QDesktopServices>
#include <QUrl>
#include <QVBoxLayout>

#include "hall/room/logic/room_controller_link.h"
#include "hall/room/logic/room_texts.h"
#include "hall/room/logic/user_menu_layout.h"
#include "hall/room/ui/find_user_dialog.h"
#include "hall/room/ui/room_toolbar.h"
#include "hall/room/ui/settings_dialog.h"
#include "hall/room/ui/table_page.h"
#include "hall/room/ui/user_list_pane.h"
#include "hall/room/ui/user_menu_popup.h"

namespace hall::room {

RoomPane::RoomPane(net::NetSession& session, RoomPaneSetup setup, QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)) {
    // The link asks the controller for its receiver at each request: both live as long as
    // the pane.
    link_ = std::make_unique<SessionRoomLink>(
        session, [this] { return controller_ ? controller_->receiver() : nullptr; });
    // build dereferences link_, so the link must exist before it runs.
    build();
}

RoomPane::RoomPane(std::unique_ptr<RoomLink> link, RoomPaneSetup setup, QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)), link_(std::move(link)) {
    build();
}

// userList_ is a QPointer and reads null once a new owner has deleted it; a pane that was given a
// parent is left to that parent.
RoomPane::~RoomPane() {
    // Not placed by a frame: still ours.
    if (userList_ && !userList_->parent()) delete userList_.data();
}

void RoomPane::build() {
    setObjectName(QStringLiteral("roomPane"));
    setAccessibleName(QStringLiteral("游戏房间"));
    dialogs_ = std::make_unique<RoomPaneDialogs>(this, setup_.hooks);
    // The controller holds the link and dialogs by reference; members are declared link_,
    // dialogs_, controller_, chat_, so they are destroyed in reverse and each referrer goes before
    // what it refers to.
    controller_ =
        std::make_unique<RoomController>(*link_, *dialogs_, setup_.env, setup_.own, nullptr);
    chat_ = std::make_unique<RoomChatLink>(*link_, *controller_, setup_.chat);
    // The chat link needs the controller and the controller needs the chat link, so the loop is
    // closed after both exist.
    controller_->setChat(chat_.get());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    toolbar_ = new RoomToolbar(this);
    column->addWidget(toolbar_);
    TablePageConfig config;
    config.pictureFolder = setup_.env.currentFolder;
    config.tablePosPath = setup_.programFolder + QStringLiteral("tablepos.ini");
    config.webBase = setup_.env.webBase;
    // Captures the game list function by copy. It gives 0 when that function is unset or the game
    // id is not listed, and otherwise that game's seats per table.
    config.seatsPerTable = [gameList = setup_.env.gameList](int game) {
        if (!gameList) return 0;
        for (const auto& entry : gameList().games)
            if (entry.id == game) return int(entry.seatsPerTable);
        return 0;
    };
    config.messageBox = setup_.hooks.messageSink;
    config.notices = setup_.hooks.notices;
    tablePage_ = new TablePage(controller_->model(), *controller_, std::move(config), this);
    tablePage_->setObjectName(QStringLiteral("tablePage"));
    column->addWidget(tablePage_, 1);
    // No parent on purpose: the main frame places it, and the destructor frees it if that never
    // happens.
    userList_ = new UserListPane(controller_->model(), *controller_);
    userList_->setObjectName(QStringLiteral("userListPane"));
    controller_->attachViews(tablePage_, userList_);
    connect(tablePage_, &TablePage::seatMenuRequested, this, &RoomPane::showSeatMenu);
    // The toolbar's find-seat click reaches the table page through this signal and is also emitted
    // to outside listeners.
    connect(this, &RoomPane::findSeatRequested, tablePage_, &TablePage::findSeat);

    connect(toolbar_, &RoomToolbar::settingsClicked, this, &RoomPane::openSettings);
    connect(toolbar_, &RoomToolbar::rulesClicked, this, &RoomPane::openRules);
    connect(toolbar_, &RoomToolbar::suggestClicked, this, &RoomPane::openSuggestions);
    connect(toolbar_, &RoomToolbar::findUserClicked, this, &RoomPane::findUser);
    connect(toolbar_, &RoomToolbar::exchangeClicked, this, &RoomPane::exchangeRequested);
    connect(toolbar_, &RoomToolbar::findSeatClicked, this, &RoomPane::findSeatRequested);
    connect(toolbar_, &RoomToolbar::loudspeakerClicked, this, &RoomPane::loudspeakerRequested);
    connect(toolbar_, &RoomToolbar::blessingClicked, this, &RoomPane::blessingRequested);
}

void RoomPane::showSeatMenu(int32_t occupant, QPoint globalPos) {
    const std::optional<UserMenuLayout> menuLayout =
        BuildUserMenu(controller_->model(), occupant, UserMenuVariant::kSeat);
    // BuildUserMenu may return nothing, for example for an occupant it does not find, and then no
    // menu appears.
    if (menuLayout) ShowUserMenu(*menuLayout, globalPos, this, *controller_);
}

void RoomPane::openSettings() {
    // The dialog lives on the stack, so its destructor, which reports the close to the controller,
    // runs as soon as exec returns.
    SettingsDialog dialog(*controller_, this);
    dialog.exec();
}

void RoomPane::findUser() {
    FindUserDialog dialog(setup_.hooks.notices, this);
    // The empty check comes before the accepted check, so cancelling with an empty box also shows
    // the notice, while cancelling with text does nothing.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (dialog.text().isEmpty()) {
        NoticeDialog::Ask(this, FindUserNotice(texts::kEnterWhomToFindFirst), setup_.hooks.notices);
        return;
    }
    if (accepted) controller_->findUser(dialog.text(), dialog.byNumber());
}

void RoomPane::openRules() {
    // For game 12, the path appended to webBase is /client/gameinfo_12.html.
    open(setup_.env.webBase +
         QStringLiteral("/client/gameinfo_%1.html").arg(controller_->model().identity.game));
}

void RoomPane::openSuggestions() {
    open(setup_.env.webBase + QStringLiteral("/User_suggest.aspx"));
}

void RoomPane::open(const QString& url) {
    // A set hook replaces the desktop browser entirely, and its bool result is ignored.
    if (setup_.openUrl) {
        setup_.openUrl(url);
        return;
    }
    QDesktopServices::openUrl(QUrl(url));
}

}  // namespace hall::room
