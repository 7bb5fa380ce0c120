/*
 * A QTreeWidget that shows the controller's replay tree and forwards double clicks, Enter, the
 * menu key and right clicks to the controller. It also implements RecordsDownloads for the
 * controller by running FetchGameRecords on the global thread pool. fetching_ is set when a fetch
 * starts and cleared in finished() on the GUI thread, which allows one fetch at a time.
 */
#include "hall/replay/ui/replay_panel.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QThreadPool>

#include "hall/replay/logic/replay_texts.h"
#include "hall/shell/logic/hall_title.h"
#include "hall/shell/ui/message_box.h"
#include "hall/shell/ui/picture_lists.h"

namespace hall::replay {

namespace {

constexpr int kItemDataRole = Qt::UserRole;
constexpr int kItemHeight = 20;
// This matches the icon size set on the tree, so the pictures are loaded at the size they are
// drawn.
const QSize kPictureSize(16, 16);

// An empty name or a failed load gives a null icon, which still takes its place so the indexes
// stay aligned.
QIcon LoadPicture(const QString& file) {
    if (file.isEmpty()) return {};
    const QPixmap pixmap = LoadListPicture(file, kPictureSize, Qt::white);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

}  // namespace

// settings_ must be initialized before controller_, because the controller's environment is copied
// from it. The header declares the two members in that order.
ReplayPanel::ReplayPanel(lobby::ProgramPort& programs, ReplayPanelSettings settings,
                         QWidget* parent)
    : QTreeWidget(parent),
      settings_(std::move(settings)),
      controller_(programs, *this,
                  ReplayEnvironment{settings_.gameList, settings_.programFolder, settings_.start}) {
    setObjectName(QStringLiteral("replayTree"));
    setAccessibleName(kReplayTreeName);
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setIconSize(kPictureSize);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // Tree 0xF1EFE7 (COLORREF) inside the panel's 0xDB870F frame.
    setStyleSheet(QStringLiteral("QTreeWidget { background: rgb(231,239,241);"
                                 " border: 2px solid rgb(15,135,219); }"
                                 "QTreeWidget::item { height: %1px; }")
                      .arg(kItemHeight));
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { controller_.activate(itemDataOf(item)); });
    // Even with no players, this builds the root and the group.
    setPlayers({});
}

// A null item gives 0, the same as the root and the group, so the controller ignores it.
int ReplayPanel::itemDataOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kItemDataRole).toInt() : 0;
}

void ReplayPanel::setPlayers(const QVector<ReplayGame>& players) {
    controller_.setPlayers(players);
    // With no game list function, ReplayPictureFiles gets an empty list, so every player gets an
    // empty picture name and no icon.
    static const gamelist::GameList kNoGames;
    const QStringList files =
        ReplayPictureFiles(settings_.programFolder, settings_.folder, players,
                           settings_.gameList ? settings_.gameList() : kNoGames);
    pictures_.clear();
    for (const QString& file : files) pictures_.append(LoadPicture(file));
    clear();
    QVector<QTreeWidgetItem*> items;
    for (const ReplayTreeNode& node : controller_.tree()) {
        auto* item =
            node.parent < 0 ? new QTreeWidgetItem(this) : new QTreeWidgetItem(items[node.parent]);
        item->setText(0, node.text);
        item->setData(0, kItemDataRole, node.itemData);
        item->setData(0, Qt::AccessibleTextRole, node.text);
        // A picture number past the loaded list leaves the item without an icon.
        if (node.picture < pictures_.size()) item->setIcon(0, pictures_[node.picture]);
        items.push_back(item);
    }
    for (QTreeWidgetItem* item : items) item->setExpanded(true);
    // The root is made current, so Enter and the menu key act on an item right away.
    if (!items.isEmpty()) setCurrentItem(items.front());
}

ReplayMenu ReplayPanel::menuFor(QTreeWidgetItem* item) const {
    return controller_.menuFor(itemDataOf(item));
}

void ReplayPanel::keyPressEvent(QKeyEvent* event) {
    QTreeWidgetItem* item = currentItem();
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (item) controller_.activate(itemDataOf(item));
            return;
        case Qt::Key_Menu:
            // With no cursor position, the menu opens at the centre of the item's rectangle,
            // mapped to screen coordinates.
            if (item) showMenuAt(item, viewport()->mapToGlobal(visualItemRect(item).center()));
            return;
        default:
            QTreeWidget::keyPressEvent(event);
    }
}

void ReplayPanel::contextMenuEvent(QContextMenuEvent* event) {
    // A mouse request uses the item under the cursor. A keyboard request uses the current item, if
    // there is one.
    if (event->reason() == QContextMenuEvent::Mouse) {
        QTreeWidgetItem* item = itemAt(viewport()->mapFromGlobal(event->globalPos()));
        if (!item) return;
        setCurrentItem(item);  // the item under the cursor is selected first
        showMenuAt(item, event->globalPos());
        return;
    }
    if (QTreeWidgetItem* item = currentItem())
        showMenuAt(item, viewport()->mapToGlobal(visualItemRect(item).center()));
}

void ReplayPanel::showMenuAt(QTreeWidgetItem* item, const QPoint& globalPos) {
    const int itemData = itemDataOf(item);
    const ReplayMenu kind = controller_.menuFor(itemData);
    if (kind == ReplayMenu::kNone) return;
    QMenu menu(this);
    menu.setAccessibleName(ReplayPanelController::MenuText(kind));
    QAction* action = menu.addAction(ReplayPanelController::MenuText(kind));
    // Only the records command is greyed out while a fetch runs. The installer command stays
    // available.
    action->setEnabled(!(kind == ReplayMenu::kDownloadRecords && fetching_));
    // exec returns null when the menu is dismissed, so the controller hears only about an actual
    // choice.
    if (menu.exec(globalPos) == action) controller_.menuChosen(itemData);
}

void ReplayPanel::downloadRecords(const ReplayGame& player, const gamelist::GameEntry& game) {
    // A second request during a running fetch is dropped without notice.
    if (fetching_) return;
    const RecordCredentials credentials =
        settings_.credentials ? settings_.credentials() : RecordCredentials{};
    const QString target =
        RecordTargetFolder(settings_.programFolder, player, credentials.user, game.id);
    // The flag is set before the task starts, so the menu greys out the command at once.
    fetching_ = true;
    // The worker owns copies of everything it reads; it reports through a queued call that
    // is dropped once the panel is gone.
    QPointer<ReplayPanel> self(this);
    QThreadPool::globalInstance()->start([self, webBase = settings_.webBase, gameId = int(game.id),
                                          credentials, target, get = settings_.httpGet,
                                          name = player.name] {
        const RecordFetchOutcome outcome =
            FetchGameRecords(webBase, gameId, credentials, target, get);
        QString text;
        switch (outcome.status) {
            case RecordFetchStatus::kDone:
                text = RecordsFetchedText(name, outcome.newFiles);
                break;
            case RecordFetchStatus::kRefused:
                text = kRecordsRefusedText;
                break;
            case RecordFetchStatus::kThrottled:
                text = kRecordsBusyText;
                break;
            case RecordFetchStatus::kFailed:
                text = kRecordsFailedText;
                break;
        }
        // The queued call on qApp runs the lambda on the GUI thread, and the QPointer check skips
        // it if the panel has been deleted.
        QMetaObject::invokeMethod(
            qApp,
            [self, text] {
                if (self) self->finished(text);
            },
            Qt::QueuedConnection);
    });
}

void ReplayPanel::finished(const QString& text) {
    // The flag is cleared before the signal is emitted, so handlers already see fetching() as
    // false.
    fetching_ = false;
    emit recordsFetched(text);
    // The showOutcome hook replaces the message box when it is set.
    if (settings_.showOutcome)
        settings_.showOutcome(text);
    else
        ShowMessageBox(this, HallTitle(), text, MessageIcon::Information);
}

}  // namespace hall::replay
