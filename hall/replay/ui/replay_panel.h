#pragma once
// The lobby's "复盘" panel: the tree of games that have a replay player. Double click or Enter
// on a player starts it (or offers its game's installer); a right click or the menu key shows
// "下载此游戏的复盘文件" for an installed player, else "下载最新版本". Records are fetched on a
// worker thread; the outcome is shown in a box.
#include <QIcon>
#include <QPointer>
#include <QTreeWidget>
#include <QVector>
#include <functional>

#include "hall/replay/logic/record_fetch.h"
#include "hall/replay/logic/replay_panel_controller.h"

namespace hall::replay {

struct ReplayPanelSettings {
    QString programFolder;  // with a trailing "/": TreeItemBmp, the players
    QString folder;         // the folder the game list's program paths are relative to
    QString webBase;        // the centre's web server, for the records
    std::function<const gamelist::GameList&()> gameList;
    std::function<RecordCredentials()> credentials;
    // Empty: the real ones.
    std::function<bool(const QString& program, const QStringList& args)> start;
    RecordHttpGet httpGet;
    // Shows the outcome of a records fetch; empty: a message box.
    std::function<void(const QString& text)> showOutcome;
};

class ReplayPanel : public QTreeWidget, private RecordsDownloads {
    Q_OBJECT
  public:
    ReplayPanel(lobby::ProgramPort& programs, ReplayPanelSettings settings,
                QWidget* parent = nullptr);

    ReplayPanelController& controller() { return controller_; }
    // Fills the tree from Dirconfig.ini's players.
    void setPlayers(const QVector<ReplayGame>& players);
    // The menu an item would show (tests; the real menu is built from it).
    ReplayMenu menuFor(QTreeWidgetItem* item) const;
    static int itemDataOf(const QTreeWidgetItem* item);
    // True while a records fetch runs.
    bool fetching() const { return fetching_; }

  signals:
    void recordsFetched(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void downloadRecords(const ReplayGame& player, const gamelist::GameEntry& game) override;
    void showMenuAt(QTreeWidgetItem* item, const QPoint& globalPos);
    void finished(const QString& text);

    ReplayPanelSettings settings_;
    ReplayPanelController controller_;
    QVector<QIcon> pictures_;
    bool fetching_ = false;
};

}  // namespace hall::replay
