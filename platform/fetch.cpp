#include "platform/fetch.h"

#include <curl/curl.h>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <functional>
#include <mutex>

namespace {

constexpr long kConnectTimeoutSeconds = 15;
// A transfer slower than one byte per second for this long counts as dead.
constexpr long kStallSeconds = 30;

void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using Sink = std::function<bool(const char* data, size_t size)>;

size_t WriteToSink(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    return (*sink)(data, bytes) ? bytes : 0;  // 0 makes curl stop with a write error
}

// Runs one GET and feeds the body to sink. Returns the curl result.
CURLcode Get(const QString& url, Sink& sink, int timeoutSeconds) {
    GlobalInitOnce();
    CURL* curl = curl_easy_init();
    if (!curl) return CURLE_FAILED_INIT;
    const QByteArray address = url.toUtf8();
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    if (timeoutSeconds > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteToSink);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    const CURLcode result = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace

bool FetchToFile(const QString& baseUrl, const QString& path, const QString& localFile,
                 int timeoutSeconds) {
    const QFileInfo target(localFile);
    if (!QDir().mkpath(target.absolutePath())) return false;
    // QSaveFile writes beside the target and renames over it only on commit().
    QSaveFile file(target.absoluteFilePath());
    if (!file.open(QIODevice::WriteOnly)) return false;
    Sink sink = [&file](const char* data, size_t size) {
        return file.write(data, static_cast<qint64>(size)) == static_cast<qint64>(size);
    };
    if (Get(baseUrl + path, sink, timeoutSeconds) != CURLE_OK) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<QByteArray> FetchBytes(const QString& url, int maxBytes) {
    FetchResult result = FetchBody(url, maxBytes);
    if (result.outcome != FetchOutcome::Ok) return std::nullopt;
    return std::move(result.body);
}

FetchResult FetchBody(const QString& url, int maxBytes, int timeoutSeconds) {
    if (maxBytes < 0) return {};
    QByteArray body;
    bool full = false;
    Sink sink = [&](const char* data, size_t size) {
        const size_t room = static_cast<size_t>(maxBytes - body.size());
        body.append(data, static_cast<qsizetype>(std::min(room, size)));
        if (body.size() >= maxBytes) {
            full = true;
            return false;  // enough: stop the transfer
        }
        return true;
    };
    const CURLcode result = Get(url, sink, timeoutSeconds);
    if (result == CURLE_OK || (full && result == CURLE_WRITE_ERROR))
        return {FetchOutcome::Ok, body};
    if (result == CURLE_HTTP_RETURNED_ERROR) return {FetchOutcome::HttpError, {}};
    return {};
}
