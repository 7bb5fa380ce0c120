#pragma once
// The lobby's pane in the main frame's left-top corner: the five tab buttons ("游戏" shows
// the tree; "服务", "活动", "复盘", "比赛" each show a panel of their own, "比赛" hidden at
// first), the tree, and the connecting window. It owns the lobby controller and is its view.
#include <QButtonGroup>
#include <QStackedWidget>
#include <QWidget>
#include <memory>

#include "hall/lobby/logic/lobby_controller.h"
#include "hall/shell/ui/notice_dialog.h"

namespace hall::lobby {

class ConnectingWindow;
class LobbyTreeWidget;

class LobbyPane : public QWidget, public LobbyView {
    Q_OBJECT
  public:
    enum Panel { kGames, kServices, kActivities, kReplays, kMatches, kPanelCount };

    LobbyPane(net::NetSession& session, app::HallState& state, GameCatalogue& catalogue,
              FramePort& frame, ProgramPort& programs, LobbySettings settings,
              QString programFolder, QWidget* parent = nullptr);
    ~LobbyPane() override;

    LobbyController& controller() { return *controller_; }
    LobbyTreeWidget* tree() const { return tree_; }
    QAbstractButton* tabButton(Panel panel) const;
    Panel currentPanel() const;
    void showPanel(Panel panel);
    // Puts `panel` in place of the placeholder of the "复盘" panel (the pane takes it over).
    void setReplayPanel(QWidget* panel);
    // Loads the game list (fetching it quietly when missing); empty `fetch`: from the download
    // host over HTTP.
    bool load(FetchByName fetch = {});
    // How notices are answered (tests).
    void setNoticeHooks(NoticeHooks hooks) { hooks_ = std::move(hooks); }

    // LobbyView
    void showMessage(const QString& text, MessageIcon icon) override;
    void showNotice(const LobbyNotice& notice) override;
    void setConnecting(bool shown) override;
    void selectKey(int key) override;

    QSize sizeHint() const override { return {240, 450}; }

  private:
    std::unique_ptr<LobbyController> controller_;
    LobbyTreeWidget* tree_ = nullptr;
    QStackedWidget* panels_ = nullptr;
    QButtonGroup* tabs_ = nullptr;
    ConnectingWindow* connecting_ = nullptr;
    NoticeHooks hooks_;
};

}  // namespace hall::lobby
