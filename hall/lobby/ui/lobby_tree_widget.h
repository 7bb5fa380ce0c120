#pragma once
// The lobby tree control: mirrors the controller's tree model (labels, pictures, keys) and
// forwards double-clicks (or Enter), selections and right-clicks (or the menu key) to it.
#include <QIcon>
#include <QTreeWidget>
#include <QVector>

#include "hall/lobby/logic/lobby_controller.h"

namespace hall::lobby {

class LobbyTreeWidget : public QTreeWidget {
    Q_OBJECT
  public:
    static constexpr int kItemHeight = 20;

    // `programFolder` holds TreeItemBmp/, `folder` (the current folder) the games.
    LobbyTreeWidget(LobbyController& controller, QString programFolder, QString folder,
                    QWidget* parent = nullptr);

    // Selects the first item with this key without running the selection rule.
    void selectKey(int key);
    // Every installed game takes its own picture (the lobby does this once, shortly after
    // the list has loaded).
    void loadGamePictures();
    QTreeWidgetItem* itemForNode(int node) const { return items_.value(node); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void rebuild();
    void nodeChanged(int node);
    QIcon picture(int index) const;
    void showMenu(const QPoint& at);
    static int keyOf(const QTreeWidgetItem* item);

    LobbyController& controller_;
    const QString programFolder_, folder_;
    QVector<QIcon> pictures_;
    QVector<QTreeWidgetItem*> items_;  // by node index; owned by the tree
    bool selecting_ = false;           // a selection of our own, not the user's
};

}  // namespace hall::lobby
