/*
 * Serves a player's dice records after HTTP Basic authentication. handle first parses the path,
 * then the credentials, asks LoginService for the attempt, and consults LoginThrottle. It then
 * returns a deferred response whose callback runs the hash check on PasswordWorkers. Only a
 * successful check reaches answerFor, which builds every file location from the authenticated
 * account number.
 */
#include "centre/web/record_service.h"

#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "centre/login/login_service.h"
#include "centre/login/login_throttle.h"
#include "centre/login/password_workers.h"
#include "centre/store/password_hash.h"
#include "formats/dice_record.h"
#include "formats/record_names.h"
#include "net/gbk.h"

namespace centre {
namespace fs = std::filesystem;

namespace {

// Caps the header before decoding, which also bounds the decode buffer.
constexpr size_t kMaxAuthorizationBytes = 512;

HttpResponse Status(int status, std::string body) {
    HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

HttpResponse Unauthorized() {
    HttpResponse response = Status(401, "account and password needed\n");
    response.extraHeaders["WWW-Authenticate"] = "Basic realm=\"records\"";
    return response;
}

// A regular file (not a link) of a size a record can have.
bool IsServableRecord(const fs::path& file) {
    // symlink_status does not follow links, so a link is refused even when it points at a record.
    // An empty file, a file above dice_record::kMaxFileSize, and any filesystem error also count
    // as not servable.
    std::error_code ec;
    const auto status = fs::symlink_status(file, ec);
    if (ec || !fs::is_regular_file(status)) return false;
    const auto size = fs::file_size(file, ec);
    return !ec && size > 0 && size <= dice_record::kMaxFileSize;
}

}  // namespace

std::optional<RecordRequest> ParseRecordPath(std::string_view path) {
    if (!path.starts_with(kRecordsPrefix)) return std::nullopt;
    path.remove_prefix(kRecordsPrefix.size());
    // The first slash after the prefix separates the game number from the file name.
    // "/records/12/" yields game 12 with no gameId, which is the listing. "/records/12" has no
    // slash and is rejected. A non-empty file name is handed to RecordFileId, and its nullopt
    // rejects the path.
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    RecordRequest request;
    const auto game = dice_record::FolderNumber(path.substr(0, slash));
    if (!game) return std::nullopt;
    request.game = *game;
    const std::string_view file = path.substr(slash + 1);
    if (file.empty()) return request;
    request.gameId = dice_record::RecordFileId(file);
    if (!request.gameId) return std::nullopt;
    return request;
}

std::optional<BasicCredentials> ParseBasicAuthorization(std::string_view value) {
    constexpr std::string_view kScheme = "Basic ";
    if (value.size() > kMaxAuthorizationBytes || !value.starts_with(kScheme)) return std::nullopt;
    value.remove_prefix(kScheme.size());
    // Base64 decodes to at most three bytes per four characters, so value.size() bytes always
    // suffice, and resize then trims the string to the decoded length.
    std::string decoded(value.size(), '\0');
    size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(decoded.data()), decoded.size(),
                          value.data(), value.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    decoded.resize(length);
    // GBK's second bytes are never ':' (0x3A), so the first colon ends the account.
    const size_t colon = decoded.find(':');
    // Splitting at the first colon lets the password contain colons, so "a:b:c" gives account "a"
    // and password "b:c". A leading or trailing colon means an empty part and is rejected.
    if (colon == std::string::npos || colon == 0 || colon + 1 == decoded.size())
        return std::nullopt;
    return BasicCredentials{decoded.substr(0, colon), decoded.substr(colon + 1)};
}

std::string ListRecordFolder(const fs::path& gameFolder) {
    std::vector<uint64_t> ids;
    std::error_code ec;
    fs::directory_iterator it(gameFolder, ec), end;
    // increment(ec) ends the loop on an error instead of throwing, so a missing folder yields an
    // empty listing. A file is listed only if RecordFileId accepts its name and IsServableRecord
    // accepts the file.
    for (; !ec && it != end; it.increment(ec)) {
        const auto id = dice_record::RecordFileId(it->path().filename().string());
        if (id && IsServableRecord(it->path())) ids.push_back(*id);
    }
    // Largest ids come first, then the list is truncated, so with 600 records the 100 smallest ids
    // are dropped.
    std::sort(ids.begin(), ids.end(), std::greater<>());
    if (ids.size() > kMaxRecordsListed) ids.resize(kMaxRecordsListed);
    std::string body;
    for (uint64_t id : ids) body += dice_record::RecordFileName(id) + "\n";
    return body;
}

RecordService::RecordService(LoginService& logins, PasswordWorkers& workers,
                             LoginThrottle& throttle, fs::path recordFolder)
    : logins_(logins), workers_(workers), throttle_(throttle), folder_(std::move(recordFolder)) {}

HttpResponse RecordService::handle(const HttpRequest& request) {
    const auto asked = ParseRecordPath(request.path);
    // The path is checked before the credentials, so a malformed path gets 404 without an
    // Authorization header and costs no password check.
    if (!asked) return Status(404, "not found\n");
    const auto header = request.headers.find("authorization");
    if (header == request.headers.end()) return Unauthorized();
    const auto credentials = ParseBasicAuthorization(header->second);
    if (!credentials) return Unauthorized();
    // The account arrives as GBK bytes and is converted to UTF-8 for the lookup; an empty result
    // is refused.
    const std::string entered = net::GbkToUtf8(credentials->account);
    if (entered.empty()) return Unauthorized();

    LoginAttempt attempt = logins_.beginPasswordCheck(entered, credentials->password);
    const std::string address = request.peer;
    // The throttle is consulted before any hashing, keyed by the attempt's throttle key together
    // with the peer address.
    const auto wait = throttle_.waitBefore(attempt.throttleKey, address);
    if (wait > LoginThrottle::Duration::zero()) {
        HttpResponse busy = Status(429, "too many failed attempts, try again later\n");
        // Retry-After is whole seconds rounded up, so a wait of 1.2 s gives 2.
        const auto seconds = std::chrono::ceil<std::chrono::seconds>(wait).count();
        busy.extraHeaders["Retry-After"] = std::to_string(std::max<int64_t>(1, seconds));
        return busy;
    }
    // Recorded before the check runs; only a successful check later calls succeeded.
    throttle_.attemptStarted(attempt.throttleKey, address);
    HttpResponse later;
    // The response carries only this callback, which the sender invokes with answer. Everything it
    // needs is captured by value except this, so the service must outlive every pending check.
    later.deferred = [this, attempt = std::move(attempt), address,
                      asked = *asked](HttpResponse::Answer answer) mutable {
        // The hash and the password are copied into the worker task, so that task does not share
        // attempt with the completion callback.
        const std::string hash = attempt.hashToCheck, password = attempt.password;
        workers_.run<bool>(
            address, [hash, password] { return VerifyPassword(password, hash); },
            [this, attempt, address, asked, answer = std::move(answer)](std::optional<bool> ok) {
                // A missing worker result, a wrong password and an attempt without an account
                // number all answer 401 alike.
                if (!ok || !*ok || !attempt.accountNumber) {
                    answer(Unauthorized());
                    return;
                }
                throttle_.succeeded(attempt.throttleKey, address);
                answer(answerFor(*attempt.accountNumber, asked));
            });
    };
    return later;
}

HttpResponse RecordService::answerFor(int32_t user, const RecordRequest& asked) const {
    // Built from the authenticated number only; the request contributes two plain numbers.
    const fs::path gameFolder = folder_ / std::to_string(user) / std::to_string(asked.game);
    if (!asked.gameId) {
        HttpResponse listing = Status(200, ListRecordFolder(gameFolder));
        listing.contentType = "text/plain; charset=utf-8";
        return listing;
    }
    const fs::path file = dice_record::PathFor(folder_, user, asked.game, *asked.gameId);
    // A missing, linked, empty or oversized record is answered with 404.
    if (!IsServableRecord(file)) return Status(404, "not found\n");
    HttpResponse response;
    response.file = file;
    response.contentType = "application/octet-stream";
    return response;
}

}  // namespace centre
