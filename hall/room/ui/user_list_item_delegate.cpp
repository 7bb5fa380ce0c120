/*
 * Applies the user-list model's own roles for text colour, background and icon on top of the
 * standard item styling. Colours arrive as Windows-style COLORREF integers and are converted by
 * FromColorRef. Icons come from the shared icon strip.
 */
#include "hall/room/ui/user_list_item_delegate.h"

#include "hall/room/logic/user_list_model.h"
#include "hall/room/ui/user_list_icons.h"

namespace hall::room {

// COLORREF keeps red in the low byte. For example, 0x00336699 gives red 0x99, green 0x66 and blue
// 0x33. The top byte is ignored.
QColor FromColorRef(uint colorRef) {
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

void UserListItemDelegate::initStyleOption(QStyleOptionViewItem* option,
                                           const QModelIndex& index) const {
    // The base class fills the option from the standard roles first, and the custom roles below
    // then override it.
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant text = index.data(kTextColourRole);
    if (text.isValid()) option->palette.setColor(QPalette::Text, FromColorRef(text.toUInt()));
    const QVariant back = index.data(kBackgroundRole);
    if (back.isValid()) option->backgroundBrush = FromColorRef(back.toUInt());
    const QVariant icon = index.data(kIconRole);
    if (icon.isValid()) {
        const QIcon& picture = UserListIconSet(icon.toInt());
        // An out-of-range icon index yields a null icon, and the cell is then drawn without a
        // decoration.
        if (!picture.isNull()) {
            option->icon = picture;
            option->decorationSize = QSize(16, 16);
            option->features |= QStyleOptionViewItem::HasDecoration;
        }
    }
}

}  // namespace hall::room
