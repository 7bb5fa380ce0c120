/*
 * Reads one section of an INI-style layout file without a profile library and turns its keys into
 * seat rectangles. ReadSection returns the section's keys lower-cased. LoadLayout builds each key
 * from a lower-case stem plus the seat index and reads the leading integer of its value. Sizes
 * come from the fixed face, name and hand constants; only positions come from the file.
 */
#include "hall/room/logic/table_layout.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include "hall/shell/logic/dir_config.h"

namespace hall::room {
namespace {

// At most 1 MiB is read; anything past that is ignored.
constexpr qint64 kMaxLayoutBytes = 1024 * 1024;

// The keys of one section, lower-cased; the first occurrence of a key wins.
QHash<QString, QString> ReadSection(const QString& path, const QString& section) {
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return keys;
    const QString wanted = section.toLower();
    bool inside = false;
    // Latin-1 maps each byte to one character, so the ASCII keys and digits survive whatever
    // encoding the rest of the file uses.
    const QStringList lines = QString::fromLatin1(file.read(kMaxLayoutBytes)).split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // A header without "]" takes the rest of the line as its name.
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed().toLower();
            // Reading stops at the header after the wanted section, so a repeat of that section
            // later in the file is never read.
            if (inside && name != wanted) break;  // the section ended
            inside = inside || name == wanted;
            continue;
        }
        if (!inside || line.startsWith(u';')) continue;
        const qsizetype equals = line.indexOf(u'=');
        // Skips lines without "=" and lines whose key would be empty.
        if (equals <= 0) continue;
        const QString key = line.left(equals).trimmed().toLower();
        if (!keys.contains(key)) keys.insert(key, line.mid(equals + 1).trimmed());
    }
    return keys;
}

}  // namespace

int LayoutSeatCount(int seatsPerTable) {
    // Examples: 1 gives 4, 3 gives 3, 7 gives 6.
    if (seatsPerTable == 1) return 4;
    if (seatsPerTable >= 2 && seatsPerTable <= 5) return seatsPerTable;
    return 6;
}

int TableLayout::seatAt(const QPoint& cellPoint) const {
    // Only clickable seats are tested, and the first face containing the point wins where faces
    // overlap.
    for (int i = 0; i < clickableSeats(); ++i)
        if (faces[size_t(i)].contains(cellPoint)) return i;
    return -1;
}

TableLayout LoadLayout(const QString& tablePosPath, int seatsPerTable) {
    TableLayout layout;
    layout.seatsPerTable = seatsPerTable;
    layout.seatCount = LayoutSeatCount(seatsPerTable);
    // The section name is the decimal seat count, such as "4".
    const QHash<QString, QString> keys = ReadSection(tablePosPath, QString::number(seatsPerTable));
    auto value = [&](const char* key, int seat) {
        // Example: stem "rcposleft" and seat 2 give "rcposleft2", which matches the lower-cased
        // key from the file.
        return LeadingInt(keys.value(QStringLiteral("%1%2").arg(QLatin1String(key)).arg(seat)));
    };
    for (int i = 0; i < layout.seatCount; ++i) {
        const auto s = size_t(i);
        layout.faces[s] = QRect(value("rcposleft", i), value("rcpostop", i), kFaceSize, kFaceSize);
        layout.names[s] =
            QRect(value("rctextleft", i), value("rctexttop", i), kNameWidth, kNameHeight);
        layout.hands[s] =
            QRect(value("rchandleft", i), value("rchandtop", i), kHandWidth, kHandHeight);
    }
    return layout;
}

}  // namespace hall::room
