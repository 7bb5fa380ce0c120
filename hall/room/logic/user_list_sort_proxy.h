#pragma once
// The order a user list is shown in: group key ascending first, whatever the direction; then
// the sort column, as text for the name-like columns and as a decimal number for the others.
// A header click sorts by that column ascending, or descending when it already was the
// ascending sort column. Rows are not re-sorted when their texts change (an updated row keeps
// its place until the next sort). QtCore only.
#include <QSortFilterProxyModel>
#include <vector>

namespace hall::room {

class UserListModel;

class UserListSortProxy : public QSortFilterProxyModel {
    Q_OBJECT
  public:
    // `textColumns`: the columns compared as text. `paintsLeadingRows`: the all-players list
    // always shows its first row in the own row's colours, and its second in the staff
    // colours when that row carries a staff name.
    UserListSortProxy(UserListModel& source, std::vector<int> textColumns, bool paintsLeadingRows,
                      QObject* parent = nullptr);

    void sortByHeader(int column);
    int currentColumn() const { return sortColumn(); }
    Qt::SortOrder currentOrder() const { return sortOrder(); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The source row shown at proxy row `row`.
    int sourceRow(int row) const;

  protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

  private:
    bool isTextColumn(int column) const;

    UserListModel& source_;
    std::vector<int> textColumns_;
    bool paintsLeadingRows_;
};

}  // namespace hall::room
