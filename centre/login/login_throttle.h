#pragma once
// Slows password guessing down. After a few failed logins for one account, or from one client
// address, each further attempt must wait, twice as long after every further failure, up to
// a ceiling; a successful login clears the account's and the address's count. An attempt
// counts as failed from the moment its check starts, so guesses sent side by side cannot
// all slip through before the first one has failed. Loop thread only.
#include <chrono>
#include <functional>
#include <map>
#include <string>

namespace centre {

struct LoginThrottleSchedule {
    int freeFailures = 3;  // failures allowed without any wait
    std::chrono::steady_clock::duration firstDelay = std::chrono::seconds(1);
    std::chrono::steady_clock::duration maxDelay = std::chrono::seconds(60);
    std::chrono::steady_clock::duration forgetAfter = std::chrono::minutes(15);  // then forgotten
};

class LoginThrottle {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using Duration = std::chrono::steady_clock::duration;
    using Schedule = LoginThrottleSchedule;

    explicit LoginThrottle(Clock clock = std::chrono::steady_clock::now, Schedule schedule = {});

    // The wait demanded after `failures` failures in a row.
    static Duration DelayAfter(int failures, const Schedule& schedule);

    // How long from now until an attempt for this account from this address may be checked;
    // zero when it may be checked at once.
    Duration waitBefore(const std::string& account, const std::string& address);
    // The check of an attempt begins: count it as a failure until it succeeds.
    void attemptStarted(const std::string& account, const std::string& address);
    // The password was right: both counts start again from zero.
    void succeeded(const std::string& account, const std::string& address);

  private:
    struct Record {
        int failures = 0;
        std::chrono::steady_clock::time_point last;
    };
    using Records = std::map<std::string, Record>;
    Duration waitFor(const Records& records, const std::string& key,
                     std::chrono::steady_clock::time_point now) const;
    void count(Records& records, const std::string& key, std::chrono::steady_clock::time_point now);
    void forgetQuiet(Records& records, std::chrono::steady_clock::time_point now);

    Clock clock_;
    Schedule schedule_;
    Records accounts_;
    Records addresses_;
};

}  // namespace centre
