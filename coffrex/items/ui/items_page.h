/*
 * Declares the game-service page, which serves as the ItemsView for its own ItemsController and
 * forwards Start to it.
 */
#pragma once
// The "游戏服务" page: statistics reset and the item centre.
#include <QWidget>

#include "coffrex/app/ui/page_context.h"
#include "coffrex/app/ui/page_plumbing.h"
#include "coffrex/items/logic/items_controller.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace coffrex::items {

// ItemsView is inherited privately, so its methods are not public members of the page.
class ItemsPage : public QWidget, private ItemsView {
    Q_OBJECT
  public:
    ItemsPage(const PageContext& context, QWidget* parent);
    void Start() { controller_.Start(); }

  private:
    void ShowMessage(const QString& text) override;
    bool Ask(const QString& question) override;
    void ShowGames(const QStringList& names, int selected) override;
    void ShowStats(const QString& score, const QString& rating, const QString& escapes) override;
    void SetResetButtonsVisible(bool visible) override;
    void ShowShopItems(const std::vector<ShopRow>& rows) override;
    void ShowOwnItems(const std::vector<OwnRow>& rows) override;
    void OpenCentrePage(const QString& path) override;

    QWidget* buildResetGroup();
    QWidget* buildItemsGroup();

    PageContext context_;
    QComboBox* games_;
    QLineEdit *score_, *rating_, *escapes_;
    QPushButton* resets_[3];
    QTreeWidget *shop_, *own_;
    // plumbing_ must stay declared before controller_, because members are constructed in
    // declaration order and the constructor passes plumbing_.sink() to the controller.
    PagePlumbing plumbing_;
    ItemsController controller_;
};

}  // namespace coffrex::items
