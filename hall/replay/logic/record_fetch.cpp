/*
 * Downloads one game's records. The code GETs the folder listing with a Basic authorization
 * header, then GETs each listed name that passes RecordFileId and has no local file yet. Each body
 * is parsed with dice_record::Read before ReplaceFileAtomically writes it. HTTP 401 and 429 become
 * kRefused and kThrottled, and every other failure becomes kFailed. newFiles counts only files
 * that were written.
 */
#include "hall/replay/logic/record_fetch.h"

#include <QDir>
#include <QFileInfo>

#include "formats/dice_record.h"
#include "formats/record_names.h"
#include "platform/atomic_file.h"
#include "platform/gbk_text.h"
#include "platform/paths.h"

namespace hall::replay {

namespace {

// An HttpError with status 401 gives kRefused and one with 429 gives kThrottled. Any other outcome
// that is not Ok, such as an HttpError with status 500, gives kFailed.
RecordFetchStatus StatusOfRefusal(const FetchResult& result) {
    if (result.outcome == FetchOutcome::HttpError && result.httpStatus == 401)
        return RecordFetchStatus::kRefused;
    if (result.outcome == FetchOutcome::HttpError && result.httpStatus == 429)
        return RecordFetchStatus::kThrottled;
    return RecordFetchStatus::kFailed;
}

}  // namespace

QByteArray AuthorizationHeader(const RecordCredentials& credentials) {
    // The account and password are converted to GBK before joining, so the base64 covers the GBK
    // bytes of "account:password".
    const std::string pair = ToGbk(credentials.account) + ':' + ToGbk(credentials.password);
    return "Authorization: Basic " + QByteArray::fromStdString(pair).toBase64();
}

QString RecordTargetFolder(const QString& programFolder, const ReplayGame& player, int32_t user,
                           int game) {
    return programFolder + LocalPath(player.gameDir) +
           QStringLiteral("/records/%1/%2").arg(user).arg(game);
}

RecordFetchOutcome FetchGameRecords(const QString& webBase, int game,
                                    const RecordCredentials& credentials,
                                    const QString& targetFolder, RecordHttpGet get) {
    if (!get)
        get = [](const QString& url, const QList<QByteArray>& headers, int maxBytes) {
            return FetchBodyWithHeaders(url, headers, maxBytes, 60);
        };
    const QList<QByteArray> headers{AuthorizationHeader(credentials)};
    const QString folderUrl = webBase + QStringLiteral("/records/%1/").arg(game);
    const FetchResult listing = get(folderUrl, headers, kMaxListingBytes);
    // If the listing fails, nothing has been created or saved, so the count is 0.
    if (listing.outcome != FetchOutcome::Ok) return {StatusOfRefusal(listing), 0};

    RecordFetchOutcome outcome{RecordFetchStatus::kDone, 0};
    // The folder is made only after the listing succeeds, and an existing folder counts as
    // success.
    if (!QDir().mkpath(targetFolder)) return {RecordFetchStatus::kFailed, 0};
    for (const QByteArray& line : listing.body.split('\n')) {
        const std::string name = line.trimmed().toStdString();
        // Only a record's own name is ever used as a file name here.
        if (!dice_record::RecordFileId(name)) continue;
        const QString local = targetFolder + QLatin1Char('/') + QString::fromStdString(name);
        if (QFileInfo::exists(local)) continue;  // records never change once written
        const FetchResult file = get(folderUrl + QString::fromStdString(name), headers,
                                     static_cast<int>(dice_record::kMaxFileSize) + 1);
        if (file.outcome != FetchOutcome::Ok) {
            // A failed download stops the loop but keeps the count of files already written.
            outcome.status = StatusOfRefusal(file);
            return outcome;
        }
        const auto bytes = std::string_view(file.body.constData(), size_t(file.body.size()));
        if (!dice_record::Read(bytes).record) {
            outcome.status = RecordFetchStatus::kFailed;
            continue;  // a broken copy is not kept; the others still are
        }
        // A failed write ends the fetch as kFailed, but the files written before it are still
        // counted.
        if (!ReplaceFileAtomically(local, file.body, 0644))
            return {RecordFetchStatus::kFailed, outcome.newFiles};
        ++outcome.newFiles;
    }
    return outcome;
}

}  // namespace hall::replay
