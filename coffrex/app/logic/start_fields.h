#pragma once
// The eleven comma-joined start fields the hall hands to the service centre, read from the
// right: the last comma separates the first page, the one before it the face number, and so
// on; whatever remains left of the tenth comma from the right is the host. A comma inside the
// user name or password is therefore not escaped and only shifts the fields to its left.
#include <QString>

namespace coffrex {

struct StartFields {
    QString host;
    QString port;
    QString userNumberText;
    QString userName;
    QString password;
    QString silverText;
    QString tierText;
    QString expiry;
    QString sexText;
    QString faceText;
    QString firstPageText;

    int portNumber() const;
    int userNumber() const;
    qint64 silver() const;
    int tier() const;
    int sex() const;
    int face() const;
    int firstPage() const;
};

StartFields ParseStartFields(const QString& line);

// The usual decimal-to-integer rule: optional blanks and sign, then digits up to the first
// non-digit; an empty or non-numeric text gives 0; values beyond the range are clamped.
qint64 DecimalPrefix(const QString& text);

}  // namespace coffrex
