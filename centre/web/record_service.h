#pragma once
// The recorded dice games, served by the web server to their own players only:
//   GET /records/<game number>/           the user's records of that game, one file name a line
//   GET /records/<game number>/<id>.dice  one of them
// Every request carries "Authorization: Basic base64(account:password)" (account and password
// as GBK bytes, as the login sends them). The password is checked on the password workers
// under the login throttle, so guessing over the web is as slow as guessing at the login.
// The folder served is always <record folder>/<the authenticated user's number>/<game>/: a
// request names only the game and a file name, both plain numbers, so it can reach no other
// user's folder and no path outside the record folder.
#include <asio.hpp>
#include <filesystem>
#include <optional>
#include <string>

#include "centre/web/http_connection.h"
#include "centre/web/http_request.h"

namespace centre {

class LoginService;
class LoginThrottle;
class PasswordWorkers;

inline constexpr std::string_view kRecordsPrefix = "/records/";
// A listing names at most this many records (the newest).
inline constexpr size_t kMaxRecordsListed = 500;

// What a records path asks for.
struct RecordRequest {
    int32_t game = 0;
    std::optional<uint64_t> gameId;  // none: the listing
};
// Parses a path below kRecordsPrefix; nullopt for anything but the two forms above.
std::optional<RecordRequest> ParseRecordPath(std::string_view path);

struct BasicCredentials {
    std::string account;   // GBK
    std::string password;  // GBK
};
// Reads an "Authorization" value "Basic <base64 of account:password>"; nullopt when it is not
// one (or either part is empty).
std::optional<BasicCredentials> ParseBasicAuthorization(std::string_view value);

// The listing body for a user's game folder: "<id>.dice\n" per record, newest first, at most
// kMaxRecordsListed; only regular files with a record's name and a record's size count.
std::string ListRecordFolder(const std::filesystem::path& gameFolder);

class RecordService {
  public:
    RecordService(LoginService& logins, PasswordWorkers& workers, LoginThrottle& throttle,
                  std::filesystem::path recordFolder);

    // The answer for a request below kRecordsPrefix (deferred while the password is checked).
    HttpResponse handle(const HttpRequest& request);

  private:
    HttpResponse answerFor(int32_t user, const RecordRequest& asked) const;

    LoginService& logins_;
    PasswordWorkers& workers_;
    LoginThrottle& throttle_;
    std::filesystem::path folder_;
};

}  // namespace centre
