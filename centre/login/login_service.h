#pragma once
// The login server's answers: login (86 -> 87), name check (88 -> 89) and registration
// (98 -> 99). Works on decoded messages only, so it is tested without sockets.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "centre/config/centre_config.h"
#include "centre/store/account_store.h"
#include "net/messages.h"
#include "net/messages/login.h"
#include "net/messages/registration.h"

namespace centre {

struct LoginSettings {
    std::string serviceHost = "127.0.0.1";
    int servicePort = 6000;
    std::string webBase;  // "http://host:port" of the web server, for links in texts
    PasswordCost passwordCost = PasswordCost::kInteractive;
    std::function<std::string()> today;  // "YYYY-MM-DD"; memberships end after this date
    int64_t startingSilver = 1000;       // given to a new account
};

struct LoginOutcome {
    net::LoginReply reply;
    std::optional<int32_t> acceptedNumber;  // the account's number when accepted
};

class LoginService {
  public:
    LoginService(AccountStore& store, LoginSettings settings);

    LoginOutcome login(const net::HallAuthBody& request);
    net::CheckNameReply checkName(const net::TwoTextBody& request);
    net::RegisterReply registerAccount(const net::UserRecordBody& request);

    // The account an entered text names: the account name first, then, for a text of digits,
    // the user number.
    std::optional<Account> findAccount(const std::string& utf8Text);

  private:
    std::string link(const std::string& path) const;

    AccountStore& store_;
    LoginSettings settings_;
};

// Adapter addresses as the hall sends them ("0A1B2C3D4E5F\n"): trimmed and upper-cased;
// anything that is not twelve hexadecimal digits is dropped.
std::vector<std::string> NormaliseMachineAddresses(const std::vector<std::string>& sent);

// Today's local date as "YYYY-MM-DD".
std::string LocalDateToday();

}  // namespace centre
