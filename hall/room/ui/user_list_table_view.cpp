/*
 * Sets up one sorted user list as a read-only, row-selecting QTableView with the list's colours,
 * font, fixed row height and column widths. Sorting is driven by header clicks sent to the proxy's
 * sortByHeader, not by QTableView's own sorting. Whenever the proxy re-lays out or resets, the
 * header's sort indicator is re-synced from the proxy. The mouse, the Menu key and Shift+F10 all
 * end in menuRequested with the selected proxy row and a global point.
 */
#include "hall/room/ui/user_list_table_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>

#include "hall/room/logic/user_list_model.h"
#include "hall/room/logic/user_list_sort_proxy.h"
#include "hall/room/ui/user_list_item_delegate.h"

namespace hall::room {

namespace {
// Every row is this many pixels high, which holds 16-pixel icons with a little room.
constexpr int kRowHeight = 18;
}

UserListTableView::UserListTableView(UserListSortProxy& rows, const QString& accessibleName,
                                     QWidget* parent)
    : QTableView(parent), rows_(rows) {
    setAccessibleName(accessibleName);
    // The view keeps only a reference to the proxy; the proxy must outlive the view.
    setModel(&rows);
    setItemDelegate(new UserListItemDelegate(this));  // owned by the view
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);  // Tab leaves the list for the next control
    setFocusPolicy(Qt::StrongFocus);
    setIconSize(QSize(16, 16));

    QPalette colours = palette();
    colours.setColor(QPalette::Base, FromColorRef(kListBackground));
    colours.setColor(QPalette::Text, FromColorRef(kListText));
    setPalette(colours);
    QFont font = this->font();
    font.setPixelSize(12);
    font.setWeight(QFont::Weight(500));
    setFont(font);

    // Fixed row heights keep a large room cheap to lay out and scroll.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setStretchLastSection(false);
    // The view's built-in sorting is never enabled, so the proxy alone decides the order, and a
    // click is passed on as a column number.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { rows_.sortByHeader(column); });
    // Every sort (a click, a rebuild, a staff name sorted in) shows in the header.
    const auto showOrder = [this] {
        // The indicator is taken from the proxy rather than from the click, so sorts not started
        // by a click show too.
        horizontalHeader()->setSortIndicator(rows_.currentColumn(), rows_.currentOrder());
    };
    connect(&rows_, &QAbstractItemModel::layoutChanged, this, showOrder);
    connect(&rows_, &QAbstractItemModel::modelReset, this, showOrder);
    // Column widths are applied once, here. Columns added to the model later get default widths.
    applyColumns();
}

void UserListTableView::applyColumns() {
    const auto* source = qobject_cast<const UserListModel*>(rows_.sourceModel());
    // If the proxy's source is not a UserListModel, the widths stay at their defaults.
    if (!source) return;
    const auto& columns = source->columns();
    for (int c = 0; c < int(columns.size()); ++c) {
        // A width of 0 in the column description hides that column, and any other width shows it
        // at that size.
        if (columns[size_t(c)].width == 0) {
            setColumnHidden(c, true);
        } else {
            setColumnHidden(c, false);
            setColumnWidth(c, columns[size_t(c)].width);
        }
    }
}

int UserListTableView::selectedRow() const {
    const QModelIndexList rows =
        selectionModel() ? selectionModel()->selectedRows() : QModelIndexList{};
    // With single selection there is at most one selected row, so the first one is the selection.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void UserListTableView::contextMenuEvent(QContextMenuEvent* event) {
    // The event is accepted in every branch, so it never reaches the parent widget.
    event->accept();
    // Keyboard-triggered context events go to the same path as the Menu key, placing the menu at
    // the selected row.
    if (event->reason() != QContextMenuEvent::Mouse) {
        requestMenuFromKeyboard();
        return;
    }
    // The right button selects the row under it first, as a list does.
    const QModelIndex hit = indexAt(viewport()->mapFromGlobal(event->globalPos()));
    // A click below the last row hits nothing and keeps the previous selection, so the menu can
    // open for that earlier row.
    if (hit.isValid()) selectRow(hit.row());
    const int row = selectedRow();
    if (row >= 0) emit menuRequested(row, event->globalPos());
}

void UserListTableView::keyPressEvent(QKeyEvent* event) {
    // Shift+F10 counts only with Shift alone; Ctrl+Shift+F10 falls through to the normal key
    // handling.
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (!menuKey) {
        QTableView::keyPressEvent(event);
        return;
    }
    event->accept();
    requestMenuFromKeyboard();
}

void UserListTableView::requestMenuFromKeyboard() {
    const int row = selectedRow();
    if (row < 0) return;
    // At the row, or mid-list when it is scrolled out of sight.
    const int y = rowViewportPosition(row) + rowHeight(row) / 2;
    const bool visible = y >= 0 && y < viewport()->height();
    emit menuRequested(
        row, viewport()->mapToGlobal(visible ? QPoint(24, y) : viewport()->rect().center()));
}

}  // namespace hall::room
