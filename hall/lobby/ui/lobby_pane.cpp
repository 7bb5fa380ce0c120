/*
 * Builds the lobby pane: a row of tab buttons over a stacked widget whose page index equals the
 * Panel value, with the tree on page 0 and placeholders on the other pages. The pane owns the
 * LobbyController and serves as its view, showing messages, notices, the connecting window and
 * tree selections on its behalf. Notice hooks let tests answer messages and notices without
 * showing a dialog.
 */
#include "hall/lobby/ui/lobby_pane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "hall/lobby/ui/connecting_window.h"
#include "hall/lobby/ui/lobby_tree_widget.h"
#include "hall/shell/logic/hall_title.h"
#include "hall/shell/ui/message_box.h"
#include "platform/fetch.h"

namespace hall::lobby {

namespace {

// A panel whose content comes with its own part of the lobby.
QWidget* PlaceholderPanel(const QString& name, QWidget* parent) {
    auto* panel = new QLabel(name, parent);
    panel->setObjectName(name);
    panel->setAccessibleName(name);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFocusPolicy(Qt::TabFocus);
    return panel;
}

}  // namespace

LobbyPane::LobbyPane(net::NetSession& session, app::HallState& state, GameCatalogue& catalogue,
                     FramePort& frame, ProgramPort& programs, LobbySettings settings,
                     QString programFolder, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("lobbyPane"));
    setAccessibleName(QStringLiteral("大厅"));
    // The folder is copied before settings is moved into the controller, because the tree still
    // needs it afterwards.
    const QString folder = settings.folder;
    controller_ = std::make_unique<LobbyController>(session, state, catalogue, frame, programs,
                                                    *this, std::move(settings));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    layout->addLayout(buttons);
    panels_ = new QStackedWidget(this);
    layout->addWidget(panels_, 1);

    tree_ = new LobbyTreeWidget(*controller_, std::move(programFolder), folder, panels_);
    panels_->addWidget(tree_);
    tabs_ = new QButtonGroup(this);
    const QString names[kPanelCount] = {QStringLiteral("游戏"), QStringLiteral("服务"),
                                        QStringLiteral("活动"), QStringLiteral("复盘"),
                                        QStringLiteral("比赛")};
    for (int i = 0; i < kPanelCount; ++i) {
        auto* button = new QPushButton(names[i], this);
        button->setCheckable(true);
        // Four buttons share the tree's 240 pixels.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        button->setMinimumWidth(40);
        button->setAccessibleName(names[i]);
        button->setObjectName(QStringLiteral("lobbyTab%1").arg(i));
        tabs_->addButton(button, i);
        buttons->addWidget(button);
        // Pages are added in button order, so for each panel the stack index, the button id and
        // the Panel value stay the same.
        if (i != kGames) panels_->addWidget(PlaceholderPanel(names[i], panels_));
    }
    tabButton(kMatches)->hide();
    tabButton(kGames)->setChecked(true);
    connect(tabs_, &QButtonGroup::idClicked, this, [this](int id) { showPanel(Panel(id)); });

    connecting_ = new ConnectingWindow(this);
}

LobbyPane::~LobbyPane() {
    // The tree observes the controller's model: it goes first.
    delete tree_;
    tree_ = nullptr;
}

QAbstractButton* LobbyPane::tabButton(Panel panel) const { return tabs_->button(panel); }

LobbyPane::Panel LobbyPane::currentPanel() const { return Panel(panels_->currentIndex()); }

void LobbyPane::showPanel(Panel panel) {
    // One panel at a time; the tree is the first.
    panels_->setCurrentIndex(panel);
    tabButton(panel)->setChecked(true);
}

void LobbyPane::setReplayPanel(QWidget* panel) {
    const bool shown = currentPanel() == kReplays;
    QWidget* old = panels_->widget(kReplays);
    // Inserting at kReplays pushes the old page one place on before it is removed. The panel is
    // shown again afterwards because removing the shown page changes which page is current.
    panels_->insertWidget(kReplays, panel);
    panels_->removeWidget(old);
    delete old;
    if (shown) showPanel(kReplays);
}

bool LobbyPane::load(FetchByName fetch) {
    if (!fetch) {
        // The default fetch splits the address at '/downexe/': the part before it is the host, and
        // the rest, starting with '/downexe/', is the path.
        fetch = [](const QString& url, const QString& localFile) {
            const int path = url.indexOf(QStringLiteral("/downexe/"));
            return FetchToFile(url.left(path), url.mid(path), localFile, 30);
        };
    }
    return controller_->loadGameList(fetch);
}

void LobbyPane::showMessage(const QString& text, MessageIcon icon) {
    // When a responder is set, it answers in place of the message box and receives only the text.
    if (hooks_.responder) {
        NoticeOptions asked;
        asked.text = text;
        hooks_.responder(asked);
        return;
    }
    ShowMessageBox(this, HallTitle(), text, icon);
}

void LobbyPane::showNotice(const LobbyNotice& notice) {
    NoticeOptions options;
    options.text = notice.text;
    options.link = notice.link;
    options.countdownSeconds = notice.countdownSeconds;
    options.icon = 1;
    NoticeDialog::Ask(this, options, hooks_);
}

void LobbyPane::setConnecting(bool shown) { connecting_->setShown(shown); }

void LobbyPane::selectKey(int key) { tree_->selectKey(key); }

}  // namespace hall::lobby
