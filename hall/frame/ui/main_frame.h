#pragma once
// The hall's top-level window: its own title bar over the hall window, whose splitters hold the
// four panes (lobby tree over user list, web page or table view over chat). The rules live in
// FrameController; this window builds the panes and shows what the controller says.
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

#include "hall/frame/logic/boss_key.h"
#include "hall/frame/logic/frame_controller.h"
#include "hall/shell/ui/notice_dialog.h"

class QPlainTextEdit;
class QSplitter;
class QStackedWidget;

namespace hall::frame {

class BossKeyBinding;
class TitleBar;
class X11WindowFinder;

// The room's panes, made when the first room is entered: the table view (over the chat), the
// user list (under the tree; null keeps the placeholder) and what the frame asks of the room.
struct RoomPanes {
    QWidget* tableView = nullptr;
    QWidget* userList = nullptr;
    std::function<void(int server, int room, int game, int roomKind)> open;
    std::function<void()> clear;
    std::function<bool()> seated;
};

struct MainFrameOptions {
    int32_t userNumber = 0;
    int64_t silver = 0;     // the player's silver from the login; updates come from the lobby
    QString startPage;      // the web pane's first page; empty: none
    bool webView = true;    // false: the web pane stays an empty panel (tests)
    QString bossKeyText;    // the saved boss key; empty: the default letter
    NoticeHooks notices;    // how the frame's questions are answered (tests answer them)
    LockHeldTest lockHeld;  // empty: the running-game lock files
};

class MainFrame : public QWidget, private FrameView, private HallWindowControl {
    Q_OBJECT
  public:
    MainFrame(MainFrameOptions options, FrameLinks& links, QWidget* parent = nullptr);
    ~MainFrame() override;

    // What the lobby calls, and who answers the frame's lobby requests (not owned).
    lobby::FramePort& framePort() { return controller_; }
    FrameController& controller() { return controller_; }
    void setLobby(lobby::LobbyControl* lobby) { controller_.setLobby(lobby); }
    // Puts the chat pane into the right-bottom place (the frame takes ownership); system lines
    // go to `systemLine` from then on.
    void setChatPane(QWidget* pane, std::function<void(const QString&)> systemLine);
    QWidget* chatPane() const { return chat_; }
    // Puts the lobby tree into the left-top pane (the frame takes ownership). The pane may say
    // how wide it wants to be with an int property "preferredWidth" (else 240).
    void setTreePane(QWidget* tree);

    // Binds Alt + the text's first character as the boss key. On failure the notice
    // "该热键已存在，请尝试其它键" is shown and false returned.
    bool setBossKey(const QString& text);
    // The boss key of the user's settings: unbound, then Alt + the first character when the
    // text is not empty. False when that key is taken (nothing shown: the caller says so).
    bool rebindBossKey(const QString& text);
    // Who makes the room's panes at the first room entry (the frame owns what it returns).
    void setRoomFactory(std::function<RoomPanes()> factory) { roomFactory_ = std::move(factory); }
    QWidget* userListPane() const { return userList_; }
    QWidget* tableViewPane() const { return tableView_; }
    BossKeyBinding& bossKeyBinding() { return *bossKeyBinding_; }
    void pressBossKey() { bossKey_->press(); }

    // Maximised as the hall is: the work area plus the frame's edges.
    void showHallMaximised();

    // The link losses, on the user-interface thread.
    void gameLinkLost() { controller_.gameLinkLost(); }
    void chatLinkLost() { controller_.chatLinkLost(); }

    // What the panes show (checks and tests).
    TitleBar* titleBar() const { return titleBar_; }
    QString currentPage() const { return currentPage_; }
    QString chatText() const;
    bool tableViewShown() const;
    QWidget* treePane() const { return tree_; }

  signals:
    // The room layout opened a room; the lobby layout left it (chat follows the room).
    void roomOpened(int server, int room, int game, int roomKind);
    void lobbyLayoutShown();
    // The title bar's account menu.
    void exchangeRequested();
    void personalInfoRequested();
    void rechargeRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // FrameView
    void showRoomLayout() override;
    void showLobbyLayout() override;
    void showPage(const QString& url) override;
    void appendSystemLine(const QString& text) override;
    void openRoom(int server, int room, int game, int roomKind) override;
    void setTableViewMode(int mode) override;
    void showSilverText(const QString& text) override;
    bool roomUserSeated() const override { return room_.seated && room_.seated(); }
    void clearRoomTables() override {
        if (room_.clear) room_.clear();
    }
    // HallWindowControl
    bool hallVisible() const override { return isVisible() && !isMinimized(); }
    void hideHall() override;
    void showHall() override;

    void buildPanes();
    void relayout();
    void exitClicked();
    void toggleMaximised();

    MainFrameOptions options_;
    FrameController controller_;
    std::unique_ptr<X11WindowFinder> windowFinder_;
    std::unique_ptr<BossKey> bossKey_;
    BossKeyBinding* bossKeyBinding_ = nullptr;
    TitleBar* titleBar_ = nullptr;
    QSplitter* outer_ = nullptr;
    QSplitter* left_ = nullptr;
    QSplitter* right_ = nullptr;
    QWidget* tree_ = nullptr;
    QWidget* userList_ = nullptr;
    QStackedWidget* pageOrTable_ = nullptr;
    QWidget* webPane_ = nullptr;
    QWidget* tableView_ = nullptr;
    QWidget* chat_ = nullptr;  // a plain read-only text until the chat pane is plugged in
    std::function<void(const QString&)> systemLine_;
    std::function<RoomPanes()> roomFactory_;
    RoomPanes room_;
    QString currentPage_;
    QRect normalGeometry_;
    bool maximised_ = false;
};

}  // namespace hall::frame
