/*
 * Orders a UserListModel by comparing the source UserRow values directly. The group key decides
 * first, in either direction. Name and level then compare by their GBK key bytes, other text
 * columns as strings, and all remaining columns as integers. With dynamic sorting off, rows keep
 * their places until sort() is called again. When paintsLeadingRows is set, data() also overrides
 * the colour roles of the first two displayed rows.
 */
#include "hall/room/logic/user_list_sort_proxy.h"

#include <algorithm>

#include "hall/room/logic/user_list_model.h"

namespace hall::room {

UserListSortProxy::UserListSortProxy(UserListModel& source, std::vector<int> textColumns,
                                     bool paintsLeadingRows, QObject* parent)
    : QSortFilterProxyModel(parent),
      source_(source),
      textColumns_(std::move(textColumns)),
      paintsLeadingRows_(paintsLeadingRows) {
    // Off, so text updates through setTexts never move a row until the next explicit sort.
    setDynamicSortFilter(false);
    setSourceModel(&source);
}

void UserListSortProxy::sortByHeader(int column) {
    // Clicking the column already sorted ascending reverses it; any other click sorts ascending.
    // For example, sorted ascending by column 3: a click on 3 gives descending, and another click
    // gives ascending again.
    const bool toggle = column == sortColumn() && sortOrder() == Qt::AscendingOrder;
    sort(column, toggle ? Qt::DescendingOrder : Qt::AscendingOrder);
}

bool UserListSortProxy::isTextColumn(int column) const {
    return std::find(textColumns_.begin(), textColumns_.end(), column) != textColumns_.end();
}

// Maps through column 0; every column of a proxy row shares one source row.
int UserListSortProxy::sourceRow(int row) const { return mapToSource(index(row, 0)).row(); }

bool UserListSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const UserRow& a = source_.row(left.row());
    const UserRow& b = source_.row(right.row());
    if (a.groupKey != b.groupKey) {
        // The sort turns a descending order into a swapped comparison: undo it for the groups.
        const bool ascending = a.groupKey < b.groupKey;
        // So in both directions the own row's group 0 stays on top.
        return sortOrder() == Qt::AscendingOrder ? ascending : !ascending;
    }
    const int column = left.column();
    if (isTextColumn(column)) {
        // The name and level columns rely on the level being the column right after the name.
        if (column == source_.nameColumn()) return a.nameKey < b.nameKey;
        if (column == source_.nameColumn() + 1) return a.levelKey < b.levelKey;
        return a.texts.value(column) < b.texts.value(column);
    }
    // toLongLong gives 0 for empty or non-numeric text, so such cells sort as zero.
    return a.texts.value(column).toLongLong() < b.texts.value(column).toLongLong();
}

QVariant UserListSortProxy::data(const QModelIndex& index, int role) const {
    if (paintsLeadingRows_ && (role == kTextColourRole || role == kBackgroundRole)) {
        // Proxy row 0 gets the own colours whatever row is shown there.
        if (index.row() == 0)
            return uint(role == kTextColourRole ? kOwnRowText : kOwnRowBackground);
        if (index.row() == 1) {
            const int r = mapToSource(index).row();
            // The second row takes the staff colours only when it carries a staff name; otherwise
            // it falls through to its own colours.
            if (r >= 0 && IsStaffName(source_.row(r).texts.value(source_.nameColumn())))
                return uint(role == kTextColourRole ? kStaffRowText : kStaffRowBackground);
        }
    }
    return QSortFilterProxyModel::data(index, role);
}

}  // namespace hall::room
