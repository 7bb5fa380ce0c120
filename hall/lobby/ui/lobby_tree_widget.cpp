/*
 * Mirrors the controller's tree model in a QTreeWidget. Each model reset rebuilds all items in
 * node order, a single node change updates one item, and game pictures load two seconds after each
 * rebuild. items_ maps node indices to items. pictures_ holds the five fixed pictures followed by
 * one per game in list order, and a node's picture index is resolved against that list. User
 * actions go back to the controller as keys read from each item's data.
 */
#include "hall/lobby/ui/lobby_tree_widget.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include "hall/lobby/logic/lobby_texts.h"
#include "hall/lobby/logic/tree_pictures.h"
#include "hall/shell/ui/picture_lists.h"

namespace hall::lobby {

namespace {
constexpr int kKeyRole = Qt::UserRole;
constexpr int kPictureDelayMs = 2000;  // game pictures come a moment after the tree
const QSize kPictureSize(16, 16);

// The list's white background shows as the tree's own.
QIcon LoadPicture(const QString& file) {
    const QPixmap pixmap = LoadListPicture(file, kPictureSize, Qt::white);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}
}  // namespace

LobbyTreeWidget::LobbyTreeWidget(LobbyController& controller, QString programFolder, QString folder,
                                 QWidget* parent)
    : QTreeWidget(parent),
      controller_(controller),
      programFolder_(std::move(programFolder)),
      folder_(std::move(folder)) {
    setObjectName(QStringLiteral("lobbyTree"));
    setAccessibleName(QStringLiteral("游戏列表"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setIconSize(kPictureSize);
    setMouseTracking(true);  // hot tracking
    setSelectionMode(QAbstractItemView::SingleSelection);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setStyleSheet(QStringLiteral("QTreeWidget { background: rgb(231,240,241); }"
                                 "QTreeWidget::item { height: %1px; }")
                      .arg(kItemHeight));
    for (int i = 0; i < kFixedTreePictures; ++i)
        pictures_.append(LoadPicture(FixedTreePicturePath(programFolder_, i)));

    // The first callback rebuilds every item; the second refreshes one item by its node index.
    controller_.model().setObserver({[this] { rebuild(); }, [this](int n) { nodeChanged(n); }});
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { controller_.doubleClicked(keyOf(item)); });
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && !selecting_) controller_.selectionChanged(keyOf(item));
    });
    connect(this, &QWidget::customContextMenuRequested, this, &LobbyTreeWidget::showMenu);
    // A model that was loaded before this widget existed is mirrored at once.
    if (controller_.model().loaded()) rebuild();
}

int LobbyTreeWidget::keyOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kKeyRole).toInt() : 0;
}

QIcon LobbyTreeWidget::picture(int index) const {
    // A game without its own picture yet shows the room-in picture, as the list keeps its
    // numbering.
    if (index >= pictures_.size()) return pictures_.value(kCurrentRoomPicture);
    return pictures_[index];
}

void LobbyTreeWidget::rebuild() {
    setUpdatesEnabled(false);
    {
        // Signals are blocked while clearing, so the dropped current item does not reach the
        // controller as a selection change.
        QSignalBlocker quiet(this);
        clear();
    }
    // Game pictures are dropped until loadGamePictures runs, so game nodes show the room-in
    // picture in the meantime.
    pictures_.resize(kFixedTreePictures);
    const auto& nodes = controller_.model().nodes();
    items_ = QVector<QTreeWidgetItem*>(qsizetype(nodes.size()), nullptr);
    for (size_t n = 0; n < nodes.size(); ++n) {
        const TreeNode& node = nodes[n];
        auto* item =
            node.parent < 0 ? new QTreeWidgetItem(this) : new QTreeWidgetItem(items_[node.parent]);
        item->setText(0, node.label);
        item->setIcon(0, picture(node.picture));
        item->setData(0, kKeyRole, node.key);
        items_[n] = item;
    }
    for (size_t n = 0; n < nodes.size(); ++n)
        if (nodes[n].expanded) items_[n]->setExpanded(true);
    scrollToTop();
    setUpdatesEnabled(true);
    // Each rebuild of a non-empty model schedules its own picture load. The timer is tied to this
    // widget, so it does not fire once the widget is gone.
    if (!nodes.empty()) QTimer::singleShot(kPictureDelayMs, this, [this] { loadGamePictures(); });
}

void LobbyTreeWidget::loadGamePictures() {
    const auto& games = controller_.catalogue().list().games;
    pictures_.resize(kFixedTreePictures);
    for (const auto& game : games) {
        QIcon own;
        if (controller_.programs().isInstalled(game))
            own = LoadPicture(GameTreePicturePath(folder_, Text(game.programPath)));
        // An uninstalled game, or one whose picture does not load, still takes a slot holding the
        // room-in picture, so index kFixedTreePictures + i stays game i.
        pictures_.append(own.isNull() ? pictures_.value(kCurrentRoomPicture) : own);
    }
    const auto& nodes = controller_.model().nodes();
    // Only game nodes that already have an item get their picture replaced.
    for (size_t n = 0; n < nodes.size() && n < size_t(items_.size()); ++n)
        if (nodes[n].kind == NodeKind::Game) items_[n]->setIcon(0, picture(nodes[n].picture));
}

void LobbyTreeWidget::nodeChanged(int node) {
    if (node < 0 || node >= items_.size()) return;
    const TreeNode& n = controller_.model().nodes()[size_t(node)];
    items_[node]->setText(0, n.label);
    items_[node]->setIcon(0, picture(n.picture));
}

void LobbyTreeWidget::selectKey(int key) {
    const auto found = controller_.model().nodesWithKey(key);
    if (found.empty()) return;
    // selecting_ keeps the currentItemChanged handler from reporting this selection to the
    // controller.
    selecting_ = true;
    setCurrentItem(items_.value(found.front()));
    selecting_ = false;
}

void LobbyTreeWidget::keyPressEvent(QKeyEvent* event) {
    // Return or Enter on the current item acts as a double-click; all other keys keep the default
    // handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        controller_.doubleClicked(keyOf(currentItem()));
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void LobbyTreeWidget::showMenu(const QPoint& at) {
    QTreeWidgetItem* item = itemAt(at);
    if (!item) item = currentItem();  // the menu key: the selected item
    if (!item) return;
    // The item is made current first, so the controller already has it as its selection when
    // rightClicked is called.
    if (item != currentItem()) setCurrentItem(item);
    // The controller decides whether this item has a menu; false means no menu is shown.
    if (!controller_.rightClicked(keyOf(item))) return;
    QMenu menu(this);
    menu.setAccessibleName(texts::kDownloadLatest);
    QAction* download = menu.addAction(texts::kDownloadLatest);
    // When the menu key is used there is no item under the point, so the menu opens at the centre
    // of the item.
    const QPoint where = itemAt(at) ? at : visualItemRect(item).center();
    if (menu.exec(viewport()->mapToGlobal(where)) == download) controller_.downloadLatest();
}

}  // namespace hall::lobby
