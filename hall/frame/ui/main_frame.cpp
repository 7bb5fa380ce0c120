/*
 * Builds the hall's frameless main window: a title bar over nested splitters, with tree and user
 * list on the left and a stack of web page or table view over the chat on the right. MainFrame
 * serves as FrameView for its FrameController and as HallWindowControl for BossKey. The controller
 * decides layouts and closing, and relayout resizes the splitters from the controller's pane sizes
 * after each resize or pane replacement.
 */
#include "hall/frame/ui/main_frame.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "hall/frame/ui/boss_key_binding.h"
#include "hall/frame/ui/placeholder_pane.h"
#include "hall/frame/ui/title_bar.h"
#include "hall/frame/ui/x11_window_finder.h"
#include "platform/running_game_lock.h"

namespace hall::frame {

namespace {

const QString kFrameTitle = QStringLiteral("Morvala游戏中心 - 游戏大厅");
const QString kExitQuestion = QStringLiteral("您确实要退出游戏大厅吗？^-^");

// A pane may report the size it wants through these properties; without them the frame's
// defaults apply.
int PreferredExtent(const QWidget* pane, const char* property) {
    // A missing pane or an unset property gives 0, which FrameLayout reads as no preference.
    return pane ? pane->property(property).toInt() : 0;
}

LockHeldTest LockTestOrDefault(LockHeldTest test) {
    // An empty test falls back to platform::RunningGameLockHeld, so the controller always has a
    // callable lock check.
    return test ? std::move(test) : LockHeldTest(platform::RunningGameLockHeld);
}

}  // namespace

MainFrame::MainFrame(MainFrameOptions options, FrameLinks& links, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      options_(std::move(options)),
      controller_(*this, links, options_.userNumber, LockTestOrDefault(options_.lockHeld)),
      windowFinder_(std::make_unique<X11WindowFinder>()) {
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(kFrameTitle);
    setAccessibleName(kFrameTitle);
    setMinimumSize(640, 400);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    titleBar_ = new TitleBar(kFrameTitle, this);
    column->addWidget(titleBar_);
    buildPanes();
    column->addWidget(outer_, 1);

    controller_.showOwnSilver(options_.silver);

    connect(titleBar_, &TitleBar::minimiseClicked, this, &QWidget::showMinimized);
    connect(titleBar_, &TitleBar::maximiseClicked, this, &MainFrame::toggleMaximised);
    connect(titleBar_, &TitleBar::exitClicked, this, &MainFrame::exitClicked);
    connect(titleBar_, &TitleBar::exchangeRequested, this, &MainFrame::exchangeRequested);
    connect(titleBar_, &TitleBar::personalInfoRequested, this, &MainFrame::personalInfoRequested);
    connect(titleBar_, &TitleBar::rechargeRequested, this, &MainFrame::rechargeRequested);

    HallWindowControl& hall = *this;  // a private base: converted here, where it is accessible
    bossKey_ = std::make_unique<BossKey>(
        hall, *windowFinder_,
        [this]() -> const gamelist::GameList& { return controller_.gameList(); },
        options_.userNumber);
    bossKeyBinding_ = new BossKeyBinding(this);
    connect(bossKeyBinding_, &BossKeyBinding::pressed, this, [this] { bossKey_->press(); });

    resize(1024, 700);
    // An empty start page leaves the web pane unloaded until a page is requested.
    if (!options_.startPage.isEmpty()) showPage(options_.startPage);
}

MainFrame::~MainFrame() {
    // The panes go while the controller they call still exists; the lobby goes with them.
    controller_.setLobby(nullptr);
    room_ = RoomPanes{};  // its calls reach into the panes deleted next
    // The filter goes before the delete, so eventFilter no longer sees this splitter while it is
    // destroyed.
    outer_->removeEventFilter(this);
    delete outer_;
    outer_ = nullptr;
    tree_ = nullptr;
}

void MainFrame::buildPanes() {
    outer_ = new QSplitter(Qt::Horizontal, this);
    outer_->setObjectName(QStringLiteral("hallWindow"));
    left_ = new QSplitter(Qt::Vertical, outer_);
    left_->setObjectName(QStringLiteral("leftColumn"));
    right_ = new QSplitter(Qt::Vertical, outer_);
    right_->setObjectName(QStringLiteral("rightColumn"));

    tree_ = new PlaceholderPane(QStringLiteral("treePane"), QStringLiteral("游戏列表"),
                                kTreePaneSize, left_);
    userList_ = new PlaceholderPane(QStringLiteral("userListPane"), QStringLiteral("用户列表"),
                                    kUserListPaneSize, left_);

    pageOrTable_ = new QStackedWidget(right_);
    // With webView off a placeholder takes the web pane's slot, and showPage then only records the
    // URL.
    if (options_.webView) {
        auto* view = new QWebEngineView(pageOrTable_);
        view->setFocusPolicy(Qt::ClickFocus);
        webPane_ = view;
    } else {
        webPane_ = new PlaceholderPane(QString(), QString(), kWebPaneSize, pageOrTable_);
    }
    webPane_->setObjectName(QStringLiteral("webPane"));
    webPane_->setAccessibleName(QStringLiteral("网页"));
    pageOrTable_->addWidget(webPane_);

    auto* plain = new QPlainTextEdit(right_);
    plain->setObjectName(QStringLiteral("chatPane"));
    plain->setAccessibleName(QStringLiteral("聊天"));
    plain->setReadOnly(true);
    plain->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    chat_ = plain;
    // System lines go to this plain pane until setChatPane supplies another pane with its own line
    // sink.
    systemLine_ = [plain](const QString& text) { plain->appendPlainText(text); };

    outer_->installEventFilter(this);
}

void MainFrame::setChatPane(QWidget* pane, std::function<void(const QString&)> systemLine) {
    // A null pane or the current one is ignored, so the pane in use is never deleted; otherwise
    // the new pane takes index 1 of the right column before the old one is deleted.
    if (!pane || pane == chat_) return;
    right_->replaceWidget(1, pane);
    delete chat_;
    chat_ = pane;
    systemLine_ = std::move(systemLine);
    relayout();
}

void MainFrame::setTreePane(QWidget* tree) {
    if (!tree || tree == tree_) return;
    left_->replaceWidget(0, tree);
    delete tree_;
    tree_ = tree;
    tree_->setFocus();  // the tree is the active view
    relayout();
}

bool MainFrame::setBossKey(const QString& text) {
    // An empty text binds the default letter; otherwise the first non-space character is used, and
    // a text of only spaces gives a null letter, which just unbinds.
    const QChar letter = text.isEmpty() ? QChar(kDefaultBossKeyLetter) : BossKeyLetter(text);
    if (bossKeyBinding_->bind(letter)) return true;
    NoticeOptions notice;
    notice.text = kHotKeyTakenText;
    notice.compact = true;
    notice.icon = 2;
    // The key is taken: the user is told, and the boss key stays unbound.
    NoticeDialog::Ask(this, notice, options_.notices);
    return false;
}

bool MainFrame::rebindBossKey(const QString& text) {
    bossKeyBinding_->unbind();
    // Unlike setBossKey, an empty text here leaves the key unbound instead of taking the default,
    // and a failure shows no notice.
    if (text.isEmpty()) return true;
    return bossKeyBinding_->bind(BossKeyLetter(text));
}

void MainFrame::showHallMaximised() {
    // Only the first maximise records the normal geometry, so re-maximising from showHall does not
    // overwrite it with the maximised one.
    if (!maximised_) normalGeometry_ = geometry();
    maximised_ = true;
    if (QScreen* s = screen()) setGeometry(MaximisedGeometry(s->availableGeometry()));
    show();
}

void MainFrame::toggleMaximised() {
    if (!maximised_) return showHallMaximised();
    maximised_ = false;
    setGeometry(normalGeometry_);
}

void MainFrame::hideHall() {
    // Without a system-wide key nothing could bring a hidden hall back: it goes to the task
    // bar instead, from where the user restores it.
    if (bossKeyBinding_->kind() == BossKeyBinding::Kind::SystemWide) {
        hide();
    } else {
        showMinimized();
    }
}

void MainFrame::showHall() {
    // A minimised hall is restored first, and a maximised one gets its maximised geometry again
    // before being raised and activated.
    if (isMinimized()) showNormal();
    if (maximised_) showHallMaximised();
    show();
    raise();
    activateWindow();
}

QString MainFrame::chatText() const {
    // The plain system-line pane, or the chat pane's output inside it.
    auto* text = qobject_cast<QPlainTextEdit*>(chat_);
    if (!text) text = chat_->findChild<QPlainTextEdit*>();
    return text ? text->toPlainText() : QString();
}

bool MainFrame::tableViewShown() const {
    // True only after a room was entered and while the stack shows the table view rather than the
    // web pane.
    return tableView_ && pageOrTable_->currentWidget() == tableView_;
}

void MainFrame::closeEvent(QCloseEvent* event) {
    // Accepted when the controller allows closing, by which point any leave messages have been
    // sent; otherwise the close is ignored and a notice asks the user to quit the game first.
    if (controller_.closeRequested() == CloseDecision::Close) {
        event->accept();
        return;
    }
    event->ignore();
    NoticeOptions notice;
    notice.text = kCloseWhileGameRunsText;
    notice.icon = 3;
    NoticeDialog::Ask(this, notice, options_.notices);
}

void MainFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

bool MainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == outer_ && event->type() == QEvent::Resize) relayout();
    return QWidget::eventFilter(watched, event);
}

void MainFrame::relayout() {
    const FrameLayout::Preferences preferences{PreferredExtent(tree_, "preferredWidth"),
                                               PreferredExtent(userList_, "preferredHeight")};
    // The splitter handles take their pixels first; the rules share out what is left.
    const int width = qMax(0, outer_->width() - outer_->handleWidth());
    // The height loses one handle width, the handle between each column's two rows; both columns
    // share this height.
    const int height = qMax(0, outer_->height() - right_->handleWidth());
    const PaneSizes sizes = controller_.layout(width, height, preferences);
    // When the controller fell back to its last height because this one is 0, the lower rows are
    // sized from that height too.
    const int clientHeight = height > 0 ? height : controller_.lastHeight();
    // Example: width 1000 in a room of height 600 with no preferences gives the left column 240
    // and the right 760, the tree 400 and the user list 200, the page 480 and the chat 120.
    outer_->setSizes({sizes.leftWidth, qMax(0, width - sizes.leftWidth)});
    left_->setSizes({sizes.leftTopHeight, qMax(0, clientHeight - sizes.leftTopHeight)});
    right_->setSizes({sizes.rightTopHeight, qMax(0, clientHeight - sizes.rightTopHeight)});
}

void MainFrame::exitClicked() {
    NoticeOptions question;
    question.text = kExitQuestion;
    question.cancel = true;
    question.icon = 2;
    // Only an accepted answer closes, and close() still passes through closeEvent and its
    // running-game check.
    if (NoticeDialog::Ask(this, question, options_.notices) == QDialog::Accepted) close();
}

void MainFrame::showRoomLayout() {
    // The table view and any room user list are created once, at the first room entry; later
    // entries only switch the stack.
    if (!tableView_) {
        if (roomFactory_) room_ = roomFactory_();
        tableView_ = room_.tableView;
        // Without a factory, or when the factory gives no table view, a placeholder table pane is
        // used.
        if (!tableView_)
            tableView_ = new PlaceholderPane(QStringLiteral("tableView"), QStringLiteral("游戏桌"),
                                             kTableViewPaneSize, pageOrTable_);
        tableView_->setObjectName(QStringLiteral("tableView"));
        pageOrTable_->addWidget(tableView_);
        // A room-supplied user list replaces the left column's lower pane, and the old pane is
        // deleted.
        if (room_.userList) {
            left_->replaceWidget(1, room_.userList);
            delete userList_;
            userList_ = room_.userList;
        }
    }
    pageOrTable_->setCurrentWidget(tableView_);
    relayout();
}

void MainFrame::showLobbyLayout() {
    pageOrTable_->setCurrentWidget(webPane_);
    relayout();
    emit lobbyLayoutShown();
}

void MainFrame::showPage(const QString& url) {
    currentPage_ = url;
    // The URL is kept even without a web view, so currentPage_ always holds the last requested
    // page.
    if (auto* view = qobject_cast<QWebEngineView*>(webPane_)) view->setUrl(QUrl(url));
}

void MainFrame::appendSystemLine(const QString& text) {
    if (systemLine_) systemLine_(text);
}

void MainFrame::showSilverText(const QString& text) { titleBar_->setSilverText(text); }

// The room page opens the room; the chat hears of it too.
void MainFrame::openRoom(int server, int room, int game, int roomKind) {
    if (room_.open) room_.open(server, room, game, roomKind);
    emit roomOpened(server, room, game, roomKind);
}

// Mode 1: the room was left for the lobby's pages; the tables empty.
void MainFrame::setTableViewMode(int mode) {
    if (mode == 1) clearRoomTables();
}

}  // namespace hall::frame
