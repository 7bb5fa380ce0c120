/*
 * Holds the rows of one user list in a vector and exposes them to Qt as a flat table. data() maps
 * the display role to the row's texts and the custom roles to its colour, icon, group and number
 * fields. Each mutator wraps its change in the matching reset, insert, remove or dataChanged
 * notification, so attached views and the sort proxies stay in step. Rows are addressed by source
 * index, which findName and findUser find by a linear scan. setTexts refreshes the row's sort keys
 * after writing, so the name and level keys follow the texts.
 */
#include "hall/room/logic/user_list_model.h"

namespace hall::room {

UserListModel::UserListModel(std::vector<ColumnLayout> columns, int statusColumn, int nameColumn,
                             QObject* parent)
    : QAbstractTableModel(parent),
      columns_(std::move(columns)),
      statusColumn_(statusColumn),
      nameColumn_(nameColumn) {}

int UserListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int UserListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant UserListModel::data(const QModelIndex& index, int role) const {
    // A stale index past the last row yields an empty variant instead of reading beyond rows_.
    if (!index.isValid() || index.row() >= int(rows_.size())) return {};
    const UserRow& row = rows_[size_t(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            // Icon columns carry no text worth showing.
            if (index.column() == 0 && statusColumn_ >= 0) return {};
            // With no status column (the friends list, -1), column 0 shows its text. Otherwise
            // column 0 and the status column show only their icons.
            if (index.column() == statusColumn_) return {};
            // QStringList::value gives an empty string past the end, so a row with fewer texts
            // than columns shows blank cells.
            return row.texts.value(index.column());
        case Qt::AccessibleTextRole:
            // A screen reader reaches the name through the icon-only column 0 instead of reading
            // nothing.
            return index.column() == 0 && statusColumn_ >= 0 ? row.texts.value(nameColumn_)
                                                             : row.texts.value(index.column());
        case kTextColourRole:
            return uint(row.textColour);
        case kBackgroundRole:
            return uint(row.background);
        case kIconRole:
            // A row icon of -1 is reported as kIconFree (0), so column 0 always has an icon. The
            // status column has one only once it has been set.
            if (index.column() == 0) return row.icon < 0 ? kIconFree : row.icon;
            if (index.column() == statusColumn_ && row.statusIcon >= 0) return row.statusIcon;
            return {};
        case kGroupKeyRole:
            return row.groupKey;
        case kUserNumberRole:
            return row.userNumber;
        default:
            return {};
    }
}

QVariant UserListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal sections inside the column range have titles; vertical headers get nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size())) return {};
    if (role == Qt::DisplayRole) return columns_[size_t(section)].title;
    return {};
}

int UserListModel::findName(const QString& name) const {
    // The first row whose name text matches exactly wins, so of duplicate names only the first is
    // found.
    for (size_t r = 0; r < rows_.size(); ++r)
        if (rows_[r].texts.value(nameColumn_) == name) return int(r);
    return -1;
}

int UserListModel::findUser(int32_t userNumber) const {
    for (size_t r = 0; r < rows_.size(); ++r)
        if (rows_[r].userNumber == userNumber) return int(r);
    return -1;
}

// Goes through replaceAll, so clearing is one model reset.
void UserListModel::clear() { replaceAll({}); }

void UserListModel::replaceAll(std::vector<UserRow> rows) {
    // Views and proxies drop every index between begin and end, so rows_ must only be swapped
    // inside this pair.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void UserListModel::append(UserRow row) {
    const int r = int(rows_.size());
    // The insert is announced before push_back, as Qt requires, so proxies map the new last row
    // correctly.
    beginInsertRows({}, r, r);
    rows_.push_back(std::move(row));
    endInsertRows();
}

void UserListModel::removeRowAt(int r) {
    // An out-of-range row is ignored without any notification.
    if (r < 0 || r >= int(rows_.size())) return;
    beginRemoveRows({}, r, r);
    rows_.erase(rows_.begin() + r);
    endRemoveRows();
}

void UserListModel::refreshKeys(UserRow& row) const {
    // Takes the level text to be in the column right after the name; the sort proxy assumes the
    // same.
    RefreshSortKeys(row, nameColumn_, nameColumn_ + 1);
}

void UserListModel::setTexts(int r, int first, const QStringList& texts) {
    if (r < 0 || r >= int(rows_.size()) || texts.isEmpty()) return;
    UserRow& row = rows_[size_t(r)];
    // Clipped to the column count. For example, 9 columns, first 3 and 8 texts give last = min(11,
    // 9) - 1 = 8, so only texts 0..5 are written.
    const int last = std::min(first + int(texts.size()), int(columns_.size())) - 1;
    while (row.texts.size() < qsizetype(columns_.size())) row.texts << QString();
    // Padding first keeps texts[c] in range for rows built with fewer texts.
    for (int c = first; c <= last; ++c) row.texts[c] = texts[c - first];
    // Keys are refreshed whichever columns changed, because a write may have touched the name or
    // level.
    refreshKeys(row);
    // No role list is given, so views refresh every role of the changed cells.
    emit dataChanged(index(r, first), index(r, last));
}

void UserListModel::setColours(int r, uint32_t text, uint32_t background) {
    if (r < 0 || r >= int(rows_.size())) return;
    rows_[size_t(r)].setColours(text, background);
    // Colours apply to the whole row, so every column is signalled, but only for the two colour
    // roles.
    emit dataChanged(index(r, 0), index(r, int(columns_.size()) - 1),
                     {kTextColourRole, kBackgroundRole});
}

void UserListModel::setStatusIcon(int r, int icon) {
    // Does nothing in a list without a status column.
    if (r < 0 || r >= int(rows_.size()) || statusColumn_ < 0) return;
    rows_[size_t(r)].statusIcon = icon;
    emit dataChanged(index(r, statusColumn_), index(r, statusColumn_), {kIconRole});
}

}  // namespace hall::room
