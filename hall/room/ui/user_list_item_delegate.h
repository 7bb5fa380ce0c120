#pragma once
// Draws a user-list cell from the model's roles: the row's own text and background colours
// (COLORREF) and the icon of the icon strip.
#include <QStyledItemDelegate>

namespace hall::room {

// COLORREF (0x00BBGGRR) to a colour.
QColor FromColorRef(uint colorRef);

class UserListItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace hall::room
