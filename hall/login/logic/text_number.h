#pragma once
// Small text rules the login values are read with.
#include <QString>
#include <cstdint>
#include <utility>

namespace hall::login {

// Splits at the last `sep`: {before, after}. Without `sep` the whole text is the part after.
std::pair<QString, QString> SplitAtLast(const QString& text, QChar sep);

// Splits a notice "message#address" at the first '#'; without '#' the address is "NULL".
std::pair<QString, QString> SplitNotice(const QString& text);

// Dotted IPv4 text to a number in network byte order; 0 when the text is not an address.
uint32_t Ipv4Value(const QString& dotted);

}  // namespace hall::login
