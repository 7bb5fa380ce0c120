#pragma once
// Blocking HTTP fetches for the start-up sequence and worker threads: caches bypassed, bytes
// taken as they are, HTTP errors (status 400 and above) treated as failures. Safe to call
// from any thread.
#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <optional>

// Downloads baseUrl + path into localFile (a relative path is taken from the current folder;
// a missing parent folder is created). The file is replaced only once the whole body has
// arrived, so an error or a partial transfer leaves a good old file as it was. Errors are
// quiet: the result is false.
// A positive timeoutSeconds bounds the whole transfer, connecting included.
bool FetchToFile(const QString& baseUrl, const QString& path, const QString& localFile,
                 int timeoutSeconds = 0);

// The first maxBytes bytes (at most) of the body at url; nullopt on any error.
std::optional<QByteArray> FetchBytes(const QString& url, int maxBytes);

// As FetchBytes, telling a server that answered with an HTTP error (the file is missing or
// broken there) from a server that could not be reached or did not answer in time.
enum class FetchOutcome { Ok, HttpError, NetworkError };
struct FetchResult {
    FetchOutcome outcome = FetchOutcome::NetworkError;
    QByteArray body;     // Ok only
    int httpStatus = 0;  // the server's status when it answered (Ok, HttpError)
};
FetchResult FetchBody(const QString& url, int maxBytes, int timeoutSeconds = 0);
// As FetchBody, sending extra request header lines ("Name: value"), e.g. credentials.
FetchResult FetchBodyWithHeaders(const QString& url, const QList<QByteArray>& headerLines,
                                 int maxBytes, int timeoutSeconds = 0);

// A transfer handed to the caller block by block, for downloads that show their progress.
enum class StreamOutcome { Complete, Cancelled, HttpError, Failed };
struct StreamResult {
    StreamOutcome outcome = StreamOutcome::Failed;
    QString errorText;  // the failure's own description (HttpError, Failed)
};
// onLength runs once, before the first block (or at the end of an empty body), with the length
// the server announced or -1. onData gets each block; false ends the transfer as a failure.
// Setting `cancel` (from any thread) ends it as Cancelled within about a second, even while
// the server sends nothing.
StreamResult FetchStream(const QString& url, const std::function<void(qint64 length)>& onLength,
                         const std::function<bool(const char* data, qsizetype size)>& onData,
                         const std::atomic<bool>& cancel);
