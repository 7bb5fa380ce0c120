/*
 * Wraps libcurl's easy interface in one blocking GET, Get, which each public function runs with
 * its own sink: a QSaveFile writer, a capped in-memory buffer, or the caller's block handler. Each
 * call creates and frees its own handle, so curl's one-time global setup is the only state shared
 * between calls. A Transfer record ties the sink, the length callback and the cancel flag to the
 * handle for curl's callbacks. Each public function then maps the curl result to its own outcome.
 */
#include "platform/fetch.h"

#include <curl/curl.h>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <atomic>
#include <functional>
#include <mutex>

namespace {

// Bounds only the connection phase; the whole-transfer timeout is set separately, and only when
// asked for.
constexpr long kConnectTimeoutSeconds = 15;
// A transfer slower than one byte per second for this long counts as dead.
constexpr long kStallSeconds = 30;

// curl_global_init is not thread-safe, so call_once runs it exactly once, even when the first
// fetches start on several threads together.
void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using Sink = std::function<bool(const char* data, size_t size)>;

// What one transfer's callbacks share.
struct Transfer {
    CURL* curl = nullptr;
    Sink* sink = nullptr;
    const std::function<void(qint64 length)>* onLength = nullptr;  // may be null
    const std::atomic<bool>* cancel = nullptr;                     // may be null
    // Keeps onLength to a single call, although ReportLength runs at the first block and again
    // after a successful transfer.
    bool lengthReported = false;
};

// Reads the length from the handle; it stays -1 when the server announced none, as with a chunked
// reply.
void ReportLength(Transfer& transfer) {
    if (transfer.lengthReported || !transfer.onLength || !*transfer.onLength) return;
    transfer.lengthReported = true;
    curl_off_t length = -1;
    curl_easy_getinfo(transfer.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    (*transfer.onLength)(static_cast<qint64>(length));
}

size_t WriteToSink(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    ReportLength(*transfer);
    // size * count is the block's byte count, and curl goes on only when exactly that many are
    // returned.
    const size_t bytes = size * count;
    return (*transfer->sink)(data, bytes) ? bytes : 0;  // 0 makes curl stop with a write error
}

// Called by curl about once a second even while no data arrives, so a cancel never waits
// for a stalled server.
int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    return transfer->cancel && transfer->cancel->load() ? 1 : 0;
}

// Runs one GET and feeds the body to sink. Returns the curl result; errorText (when given)
// receives curl's own description of a failure.
CURLcode Get(const QString& url, Sink& sink, int timeoutSeconds,
             const std::function<void(qint64)>* onLength = nullptr,
             const std::atomic<bool>* cancel = nullptr, QString* errorText = nullptr,
             const QList<QByteArray>& extraHeaders = {}, long* httpStatus = nullptr) {
    GlobalInitOnce();
    CURL* curl = curl_easy_init();
    if (!curl) return CURLE_FAILED_INIT;
    // transfer lives on this stack frame for the whole of curl_easy_perform, the only time the
    // callbacks use it.
    Transfer transfer{curl, &sink, onLength, cancel};
    // curl writes a failure's text here; when it stays empty, curl_easy_strerror supplies the text
    // below.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray address = url.toUtf8();
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");
    for (const QByteArray& line : extraHeaders)
        headers = curl_slist_append(headers, line.constData());
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Only http and https are allowed, for the first request and for each of up to five redirects.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // With FAILONERROR a status of 400 or above ends the transfer as CURLE_HTTP_RETURNED_ERROR
    // before any error body reaches the sink.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // NOSIGNAL keeps curl from using signals for its timeouts, which is needed on worker threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    // Less than one byte per second for kStallSeconds ends the transfer with
    // CURLE_OPERATION_TIMEDOUT.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // Zero or less leaves the whole transfer unbounded, as FetchStream uses it; the stall limit
    // still applies.
    if (timeoutSeconds > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteToSink);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    if (cancel) {
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CheckCancel);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }
    const CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_OK) ReportLength(transfer);  // an empty body never reached the sink
    // Read even on failure, so an HttpError result carries the server's status; it is 0 when no
    // response came.
    if (httpStatus) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, httpStatus);
    if (errorText && result != CURLE_OK) {
        *errorText = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(result));
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace

bool FetchToFile(const QString& baseUrl, const QString& path, const QString& localFile,
                 int timeoutSeconds) {
    const QFileInfo target(localFile);
    // The target's folder must exist first, because QSaveFile writes its temporary file there.
    if (!QDir().mkpath(target.absolutePath())) return false;
    // QSaveFile writes beside the target and renames over it only on commit().
    QSaveFile file(target.absoluteFilePath());
    if (!file.open(QIODevice::WriteOnly)) return false;
    Sink sink = [&file](const char* data, size_t size) {
        return file.write(data, static_cast<qint64>(size)) == static_cast<qint64>(size);
    };
    if (Get(baseUrl + path, sink, timeoutSeconds) != CURLE_OK) {
        // cancelWriting drops the temporary file, so an older file at localFile stays untouched.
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
    return FetchBodyWithHeaders(url, {}, maxBytes, timeoutSeconds);
}

FetchResult FetchBodyWithHeaders(const QString& url, const QList<QByteArray>& headerLines,
                                 int maxBytes, int timeoutSeconds) {
    // A negative cap gives the default result, NetworkError, without sending any request.
    if (maxBytes < 0) return {};
    QByteArray body;
    bool full = false;
    Sink sink = [&](const char* data, size_t size) {
        // body never grows past maxBytes, so room is never negative: with maxBytes 100, 90 bytes
        // stored and a 30-byte block, 10 bytes are kept and the transfer stops.
        const size_t room = static_cast<size_t>(maxBytes - body.size());
        body.append(data, static_cast<qsizetype>(std::min(room, size)));
        if (body.size() >= maxBytes) {
            full = true;
            return false;  // enough: stop the transfer
        }
        return true;
    };
    long status = 0;
    const CURLcode result =
        Get(url, sink, timeoutSeconds, nullptr, nullptr, nullptr, headerLines, &status);
    // Stopping at the cap surfaces as CURLE_WRITE_ERROR; full tells it apart from a real write
    // failure, so a body cut at maxBytes still counts as Ok.
    if (result == CURLE_OK || (full && result == CURLE_WRITE_ERROR))
        return {FetchOutcome::Ok, body, int(status)};
    if (result == CURLE_HTTP_RETURNED_ERROR) return {FetchOutcome::HttpError, {}, int(status)};
    // Any other curl failure, a timeout included, gives the default NetworkError with status 0.
    return {};
}

StreamResult FetchStream(const QString& url, const std::function<void(qint64 length)>& onLength,
                         const std::function<bool(const char* data, qsizetype size)>& onData,
                         const std::atomic<bool>& cancel) {
    bool refused = false;
    Sink sink = [&](const char* data, size_t size) {
        // A cancel seen when a block arrives stops the transfer before onData gets that block.
        if (cancel.load() || !onData(data, static_cast<qsizetype>(size))) {
            refused = true;
            return false;
        }
        return true;
    };
    StreamResult out;
    const CURLcode result = Get(url, sink, 0, &onLength, &cancel, &out.errorText);
    if (result == CURLE_OK) {
        out.outcome = StreamOutcome::Complete;
        out.errorText.clear();
    } else if (cancel.load() && (refused || result == CURLE_ABORTED_BY_CALLBACK)) {
        out.outcome = StreamOutcome::Cancelled;
    } else if (result == CURLE_HTTP_RETURNED_ERROR) {
        out.outcome = StreamOutcome::HttpError;
    } else {
        out.outcome = StreamOutcome::Failed;
    }
    return out;
}
