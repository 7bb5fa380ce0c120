#pragma once
// The rows of one user list as a table model: texts for display, and custom roles for the
// row's colours (COLORREF), icon index, group key and user number. The widgets map the roles
// to colours and pictures; the model stays QtCore only.
#include <QAbstractTableModel>
#include <vector>

#include "hall/room/logic/user_list_columns.h"
#include "hall/room/logic/user_list_rows.h"

namespace hall::room {

enum UserListRole {
    kTextColourRole = Qt::UserRole + 1,  // uint COLORREF
    kBackgroundRole,                     // uint COLORREF
    kIconRole,  // int: column 0 the row icon (-1 shown as 0), column 1 the status icon
    kGroupKeyRole,
    kUserNumberRole
};

class UserListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // `statusColumn`: the column showing the status icon, -1 for none. `nameColumn`: the
    // column rows are found by.
    UserListModel(std::vector<ColumnLayout> columns, int statusColumn, int nameColumn,
                  QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const std::vector<ColumnLayout>& columns() const { return columns_; }
    int nameColumn() const { return nameColumn_; }
    const UserRow& row(int r) const { return rows_[size_t(r)]; }
    int findName(const QString& name) const;  // -1 when absent
    int findUser(int32_t userNumber) const;   // -1 when absent

    void clear();
    // Replaces every row at once (one reset: a rebuild of a large room stays one repaint).
    void replaceAll(std::vector<UserRow> rows);
    void append(UserRow row);
    void removeRowAt(int r);
    // Texts of columns [first, last] of row r; the rest of the row stays.
    void setTexts(int r, int first, const QStringList& texts);
    void setColours(int r, uint32_t text, uint32_t background);
    void setStatusIcon(int r, int icon);

  private:
    void refreshKeys(UserRow& row) const;

    std::vector<ColumnLayout> columns_;
    int statusColumn_;
    int nameColumn_;
    std::vector<UserRow> rows_;
};

}  // namespace hall::room
