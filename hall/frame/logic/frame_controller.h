#pragma once
// The main frame's rules: which layout the hall window shows, the lobby's requests (room layout,
// lobby pages, web pages, system lines), what a lost link does, and whether the hall may close.
// The window renders what it is told through FrameView; the links are reached through FrameLinks.
#include <QString>
#include <cstdint>

#include "hall/frame/logic/close_rule.h"
#include "hall/frame/logic/frame_layout.h"
#include "hall/lobby/logic/lobby_ports.h"

namespace hall::frame {

inline const QString kGameLinkLostText =
    QStringLiteral("失去与服务器连接，自动退出房间。双击游戏房间，将自动重连。。。");
inline const QString kChatLinkLostText =
    QStringLiteral("失去与聊天服务器连接，输入任意字符后，将自动重连。。。");

// The player's own silver as the title bar shows it.
inline QString OwnSilverText(int64_t silver) { return QStringLiteral("银子：%1").arg(silver); }

class FrameView {
  public:
    virtual ~FrameView() = default;
    // Switches the panes: the table view over the chat (room), or the web page alone (lobby).
    virtual void showRoomLayout() = 0;
    virtual void showLobbyLayout() = 0;
    virtual void showPage(const QString& url) = 0;
    virtual void appendSystemLine(const QString& text) = 0;
    // The room page takes over once the room layout is shown.
    virtual void openRoom(int server, int room, int game, int roomKind) = 0;
    // The table view's own lobby mode (the room page), and a refreshed user list.
    virtual void setTableViewMode(int mode) = 0;
    // The player's own silver, as its text.
    virtual void showSilverText(const QString& text) = 0;
    // The room page: whether the own user sits at a table, and emptying every table when the
    // room is left or its link is lost. No room page: nobody sits, nothing to empty.
    virtual bool roomUserSeated() const { return false; }
    virtual void clearRoomTables() {}
};

class FrameLinks {
  public:
    virtual ~FrameLinks() = default;
    virtual bool gameLinkUp() const = 0;
    // Leaving the room on both links: 41 on the game link, 1504 on the chat link (when it is
    // up), each carrying the user number. `beforeExit`: sent at once, since the links are shut
    // right after and a queued message would be lost.
    virtual void sendLeave(int32_t userNumber, bool beforeExit) = 0;
};

enum class CloseDecision { Close, GameStillRunning };

class FrameController : public lobby::FramePort {
  public:
    FrameController(FrameView& view, FrameLinks& links, int32_t userNumber, LockHeldTest lockHeld);

    // Who answers leaveRoom/closeChatLink and gives the game list; nullptr: nobody (no game
    // list, nothing to leave). Not owned.
    void setLobby(lobby::LobbyControl* lobby) { lobby_ = lobby; }
    const gamelist::GameList& gameList() const;

    // lobby::FramePort
    void enterRoomLayout(int server, int room, int game, int roomKind) override;
    void setLobbyMode(int mode) override;
    void showPage(const QString& url) override;
    void addSystemLine(const QString& text) override;
    bool userSeated() const override { return view_.roomUserSeated(); }
    void showOwnSilver(int64_t silver) override;

    void gameLinkLost();
    void chatLinkLost();
    // A close request: refused while a game program runs; otherwise the leave messages go out
    // (when the game link is up) and the hall may close.
    CloseDecision closeRequested();

    PaneSizes layout(int width, int height, FrameLayout::Preferences preferences) {
        return layout_.compute(width, height, inRoom_, preferences);
    }
    int lastHeight() const { return layout_.lastHeight(); }
    bool inRoomLayout() const { return inRoom_; }

  private:
    FrameView& view_;
    FrameLinks& links_;
    int32_t userNumber_;
    LockHeldTest lockHeld_;
    lobby::LobbyControl* lobby_ = nullptr;
    FrameLayout layout_;
    bool inRoom_ = false;
    bool tableView_ = false;  // created at the first room entry, then kept
};

}  // namespace hall::frame
