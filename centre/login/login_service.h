#pragma once
// The login server's answers: login (86 -> 87), name check (88 -> 89) and registration
// (98 -> 99). Works on decoded messages only, so it is tested without sockets.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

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

// A login between looking the account up and checking its password (which the caller may do
// on a worker thread: it needs nothing but these texts).
struct LoginAttempt {
    std::optional<int32_t> accountNumber;  // none: no such account
    std::string throttleKey;               // the account, or the entered text when unknown
    // The account's hash, or for an unknown account a stand-in hash of the same cost, so
    // both take the same time to refuse.
    std::string hashToCheck;
    std::string password;  // GBK, as sent
};

// A registration that has passed every rule and waits for its password hash.
struct PendingRegistration {
    Account account;       // everything but the hash
    std::string password;  // GBK, as sent
};

class LoginService {
  public:
    LoginService(AccountStore& store, LoginSettings settings);

    // In one go, on the calling thread (the steps below in order).
    LoginOutcome login(const net::HallAuthBody& request);
    net::RegisterReply registerAccount(const net::UserRecordBody& request);
    net::CheckNameReply checkName(const net::TwoTextBody& request);

    // A login in steps: the reply itself when no password needs checking (nothing usable was
    // sent), else the attempt whose password is to be checked; then the outcome for the
    // check's result.
    std::variant<LoginOutcome, LoginAttempt> beginLogin(const net::HallAuthBody& request);
    LoginOutcome finishLogin(const net::HallAuthBody& request, const LoginAttempt& attempt,
                             bool passwordMatches);
    // The password check for an entered account text (UTF-8) and a password (GBK), as a login
    // makes it; an unknown account gets the stand-in hash. For checks outside the login.
    LoginAttempt beginPasswordCheck(const std::string& utf8Entered, const std::string& gbkPassword);
    // The refusal for an unknown account or a wrong password.
    LoginOutcome badCredentials() const;

    // A registration in steps: the refusal, or the account to hash the password for; then
    // the reply once the hash is made (the name is checked again: it may have gone since).
    std::variant<net::RegisterReply, PendingRegistration> beginRegistration(
        const net::UserRecordBody& request);
    net::RegisterReply completeRegistration(PendingRegistration pending,
                                            const std::string& passwordHash);
    net::RegisterReply refuseRegistration(const std::string& utf8Reason) const;
    PasswordCost passwordCost() const { return settings_.passwordCost; }
    // The service server's bound port, sent in every login reply from now on.
    void setServicePort(int port) { settings_.servicePort = port; }

    // The account an entered text names: the account name first, then, for a text of digits,
    // the user number.
    std::optional<Account> findAccount(const std::string& utf8Text);

  private:
    std::string link(const std::string& path) const;

    LoginOutcome refusal(net::login::Result result, const std::string& utf8Text) const;

    AccountStore& store_;
    LoginSettings settings_;
    std::string standInHash_;  // checked for unknown accounts
};

// Adapter addresses as the hall sends them ("0A1B2C3D4E5F\n"): trimmed and upper-cased;
// anything that is not twelve hexadecimal digits is dropped.
std::vector<std::string> NormaliseMachineAddresses(const std::vector<std::string>& sent);

// Today's local date as "YYYY-MM-DD".
std::string LocalDateToday();

// The member tier in force: a membership whose expiry date has passed counts as none.
int EffectiveTier(const Account& account, const std::string& today);

}  // namespace centre
