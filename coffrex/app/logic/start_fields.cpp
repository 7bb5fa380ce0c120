/*
 * Splits the hall's comma-joined line into eleven text fields from the right. The numeric fields
 * are turned into integers with DecimalPrefix, which never fails and gives 0 for text it cannot
 * read.
 */
#include "coffrex/app/logic/start_fields.h"

#include <array>
#include <limits>

namespace coffrex {

qint64 DecimalPrefix(const QString& text) {
    int i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    // Only one sign is read, so "+-5" gives 0 because the second sign is not a digit.
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    qint64 value = 0;
    // Clamping is at the qint32 maximum on both sides. For example "99999999999" gives 2147483647
    // and "-99999999999" gives -2147483647, so every int() cast below fits.
    constexpr qint64 kLimit = std::numeric_limits<qint32>::max();
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // Checking after each digit keeps the value under ten times the limit plus nine, far
        // inside qint64.
        if (value > kLimit) {
            value = kLimit;
            break;
        }
    }
    return negative ? -value : value;
}

StartFields ParseStartFields(const QString& line) {
    constexpr int kFields = 11;
    std::array<QString, kFields> fields;
    QString rest = line;
    // Fields 11 down to 2 each take what follows the last remaining comma; field 1 keeps the
    // remainder. Missing commas leave the leftmost fields empty.
    for (int index = kFields - 1; index > 0; --index) {
        // Example: with "h,1,2", field 11 takes "2" and field 10 takes "1". Field 9 then finds no
        // comma and takes "h", leaving the host and fields 1 to 8 empty.
        const int comma = rest.lastIndexOf(u',');
        if (comma < 0) {
            fields[index] = rest;
            rest.clear();
            break;
        }
        fields[index] = rest.mid(comma + 1);
        rest.truncate(comma);
    }
    // Something remains only when all ten commas were found; any extra commas then stay inside the
    // host.
    if (!rest.isEmpty()) fields[0] = rest;
    StartFields out;
    out.host = fields[0];
    out.port = fields[1];
    out.userNumberText = fields[2];
    out.userName = fields[3];
    out.password = fields[4];
    out.silverText = fields[5];
    out.tierText = fields[6];
    out.expiry = fields[7];
    out.sexText = fields[8];
    out.faceText = fields[9];
    out.firstPageText = fields[10];
    return out;
}

int StartFields::portNumber() const { return int(DecimalPrefix(port)); }
int StartFields::userNumber() const { return int(DecimalPrefix(userNumberText)); }
qint64 StartFields::silver() const { return DecimalPrefix(silverText); }
int StartFields::tier() const { return int(DecimalPrefix(tierText)); }
int StartFields::sex() const { return int(DecimalPrefix(sexText)); }
int StartFields::face() const { return int(DecimalPrefix(faceText)); }
int StartFields::firstPage() const { return int(DecimalPrefix(firstPageText)); }

}  // namespace coffrex
