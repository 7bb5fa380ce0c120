#pragma once
// Fetching the user's records of one game from the centre into the replay player's folder:
// the listing webBase + "/records/<game>/", then every listed record not yet on disk. The
// centre wants the account and password on every request (HTTP basic credentials, GBK).
// Each record is checked to read as one before it is saved, and saved atomically, so the
// player never lists half a file or a stranger's bytes under a record's name. Blocking: run it
// on a worker thread.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

#include "hall/shell/logic/dir_config.h"
#include "platform/fetch.h"

namespace hall::replay {

struct RecordCredentials {
    int32_t user = 0;
    QString account;   // as typed at login
    QString password;  // as typed at login
};

enum class RecordFetchStatus { kDone, kRefused, kThrottled, kFailed };

struct RecordFetchOutcome {
    RecordFetchStatus status = RecordFetchStatus::kFailed;
    int newFiles = 0;  // records saved by this fetch
};

// GETs url with the given header lines, at most maxBytes of the body.
using RecordHttpGet =
    std::function<FetchResult(const QString& url, const QList<QByteArray>& headers, int maxBytes)>;

// A listing longer than this is cut (the centre lists at most a few hundred names).
inline constexpr int kMaxListingBytes = 64 * 1024;

// "Authorization: Basic ..." for the credentials.
QByteArray AuthorizationHeader(const RecordCredentials& credentials);

// <program folder><game folder>/records/<user>/<game>: where the player looks for them.
QString RecordTargetFolder(const QString& programFolder, const ReplayGame& player, int32_t user,
                           int game);

// Empty `get`: the real HTTP fetch.
RecordFetchOutcome FetchGameRecords(const QString& webBase, int game,
                                    const RecordCredentials& credentials,
                                    const QString& targetFolder, RecordHttpGet get = {});

}  // namespace hall::replay
