#pragma once
// Blocking HTTP fetches for the start-up sequence and worker threads: caches bypassed, bytes
// taken as they are, HTTP errors (status 400 and above) treated as failures. Safe to call
// from any thread.
#include <QByteArray>
#include <QString>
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
    QByteArray body;  // Ok only
};
FetchResult FetchBody(const QString& url, int maxBytes, int timeoutSeconds = 0);
