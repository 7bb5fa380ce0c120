#pragma once
// client.cfg: the remembered logins, a little-endian binary file of 116-byte records.
//
// Current layout: int32 100002, int32 count, then the records from offset 8, each with its
// 48 password bytes enciphered. Older files are read too: a first int32 of 100000 or less is
// the count of plain records from offset 4; any other first int32 above 100000 is a version
// with the count at 4 and plain records from offset 4.
#include <QString>
#include <QVector>

#include "hall/shell/logic/saved_login.h"

inline constexpr int kClientCfgVersion = 100002;
inline constexpr int kSavedLoginSize = 116;

// Appends the records of the file to `out` in file order. False when the file cannot be
// opened (a missing file); `out` is then unchanged. A count beyond the end of the file reads
// only the whole records present.
bool LoadLogins(const QString& path, QVector<SavedLogin>& out);

// Rewrites the file in the current layout: the logins from the last to the first, skipping
// every one named like newRecord, then newRecord unless its name is empty, so the newest
// login ends last. The file is replaced whole (written beside it, then renamed over it,
// owner-only), so an interrupted save leaves the previous file intact. False on failure.
bool SaveLogins(const QString& path, const QVector<SavedLogin>& logins,
                const SavedLogin& newRecord);
