#include "hall/room/ui/room_pane.h"

#include <QDesktopServices>
#include <QFrame>
#include <QUrl>
#include <QVBoxLayout>

#include "hall/room/logic/room_controller_link.h"
#include "hall/room/logic/room_texts.h"
#include "hall/room/ui/find_user_dialog.h"
#include "hall/room/ui/room_toolbar.h"
#include "hall/room/ui/settings_dialog.h"

namespace hall::room {

RoomPane::RoomPane(net::NetSession& session, RoomPaneSetup setup, QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)) {
    // The link asks the controller for its receiver at each request: both live as long as
    // the pane.
    link_ = std::make_unique<SessionRoomLink>(
        session, [this] { return controller_ ? controller_->receiver() : nullptr; });
    build();
}

RoomPane::RoomPane(std::unique_ptr<RoomLink> link, RoomPaneSetup setup, QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)), link_(std::move(link)) {
    build();
}

RoomPane::~RoomPane() = default;

void RoomPane::build() {
    setObjectName(QStringLiteral("roomPane"));
    setAccessibleName(QStringLiteral("游戏房间"));
    dialogs_ = std::make_unique<RoomPaneDialogs>(this, setup_.hooks);
    controller_ =
        std::make_unique<RoomController>(*link_, *dialogs_, setup_.env, setup_.own, nullptr);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    toolbar_ = new RoomToolbar(this);
    column->addWidget(toolbar_);
    // Holds the place of the table page until it is set.
    auto* placeholder = new QFrame(this);
    placeholder->setObjectName(QStringLiteral("tablePage"));
    placeholder->setAccessibleName(QStringLiteral("游戏桌"));
    placeholder->setFrameShape(QFrame::StyledPanel);
    tablePage_ = placeholder;
    column->addWidget(tablePage_, 1);

    connect(toolbar_, &RoomToolbar::settingsClicked, this, &RoomPane::openSettings);
    connect(toolbar_, &RoomToolbar::rulesClicked, this, &RoomPane::openRules);
    connect(toolbar_, &RoomToolbar::suggestClicked, this, &RoomPane::openSuggestions);
    connect(toolbar_, &RoomToolbar::findUserClicked, this, &RoomPane::findUser);
    connect(toolbar_, &RoomToolbar::exchangeClicked, this, &RoomPane::exchangeRequested);
    connect(toolbar_, &RoomToolbar::findSeatClicked, this, &RoomPane::findSeatRequested);
    connect(toolbar_, &RoomToolbar::loudspeakerClicked, this, &RoomPane::loudspeakerRequested);
    connect(toolbar_, &RoomToolbar::blessingClicked, this, &RoomPane::blessingRequested);
}

void RoomPane::setTablePage(QWidget* page) {
    if (!page || page == tablePage_) return;
    layout()->replaceWidget(tablePage_, page);
    delete tablePage_;
    tablePage_ = page;
}

void RoomPane::openSettings() {
    SettingsDialog dialog(*controller_, this);
    dialog.exec();
}

void RoomPane::findUser() {
    FindUserDialog dialog(setup_.hooks.notices, this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (dialog.text().isEmpty()) {
        NoticeDialog::Ask(this, FindUserNotice(texts::kEnterWhomToFindFirst), setup_.hooks.notices);
        return;
    }
    if (accepted) controller_->findUser(dialog.text(), dialog.byNumber());
}

void RoomPane::openRules() {
    open(setup_.env.webBase +
         QStringLiteral("/client/gameinfo_%1.html").arg(controller_->model().identity.game));
}

void RoomPane::openSuggestions() {
    open(setup_.env.webBase + QStringLiteral("/User_suggest.aspx"));
}

void RoomPane::open(const QString& url) {
    if (setup_.openUrl) {
        setup_.openUrl(url);
        return;
    }
    QDesktopServices::openUrl(QUrl(url));
}

}  // namespace hall::room
