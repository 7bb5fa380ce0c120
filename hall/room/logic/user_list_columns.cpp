/*
 * Splits a column layout string into titles and pixel widths, one column per ";"-separated part.
 */
#include "hall/room/logic/user_list_columns.h"

namespace hall::room {

std::vector<ColumnLayout> ParseColumnLayout(const QString& layout) {
    std::vector<ColumnLayout> columns;
    if (layout.isEmpty()) return columns;
    // A trailing ";" yields a last column with an empty title and width 0.
    for (const QString& part : layout.split(u';')) {
        const qsizetype comma = part.indexOf(u',');
        ColumnLayout column;
        if (comma < 0) {
            column.title = part;
        } else {
            column.title = part.left(comma);
            bool ok = false;
            // The width is trimmed but the title is not: " 用户名, 90" gives " 用户名" and 90.
            const int width = part.mid(comma + 1).trimmed().toInt(&ok);
            column.width = ok && width > 0 ? width : 0;
        }
        columns.push_back(column);
    }
    return columns;
}

}  // namespace hall::room
