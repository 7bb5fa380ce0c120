#pragma once
// Addresses of the centre's web pages the service centre opens.
#include <QString>

namespace coffrex {

// The transfer-details page for the user. Both the name and the password are URL-encoded: a
// password holding '&', '#' or '%' would otherwise cut or change the query.
QString TransferDetailsUrl(const QString& webBase, const QString& userName,
                           const QString& password);

}  // namespace coffrex
