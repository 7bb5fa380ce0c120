#pragma once
// How many connections the centre holds open, per client address and in all, so that a flood
// of idle sockets from a few machines cannot use up the descriptors everyone else needs.
// Shared by every listener of the process; loop thread only.
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace centre {

struct ConnectionLimitSettings {
    size_t perAddress = 32;  // a hall holds two or three; a shared NAT address a few dozen
    size_t total = 4096;
    // The last `reserve` places of the total go only to addresses holding fewer than
    // `reservePerAddress` connections, so a newcomer still gets in when the rest is full.
    size_t reserve = 256;
    size_t reservePerAddress = 4;
};

// Counts refusals and writes one log line per address per minute, whatever their number.
class RefusalLog {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::seconds kInterval{60};

    explicit RefusalLog(Clock clock = std::chrono::steady_clock::now);
    // Returns true when this refusal was written (the first for the address in a minute).
    bool refused(const std::string& address, const std::string& what);

  private:
    struct Entry {
        std::chrono::steady_clock::time_point lastWritten;
        size_t unwritten = 0;  // refusals since the last line
    };
    Clock clock_;
    std::map<std::string, Entry> entries_;
};

class ConnectionLimits;

// One admitted connection's place; frees it when destroyed.
class ConnectionSlot {
  public:
    ConnectionSlot(ConnectionLimits& limits, std::string address);
    ~ConnectionSlot();
    ConnectionSlot(const ConnectionSlot&) = delete;
    ConnectionSlot& operator=(const ConnectionSlot&) = delete;

  private:
    ConnectionLimits& limits_;
    std::string address_;
};

class ConnectionLimits {
  public:
    explicit ConnectionLimits(ConnectionLimitSettings settings,
                              RefusalLog::Clock clock = std::chrono::steady_clock::now);

    // A place for a new connection from `address`, or null when it is refused (logged under
    // `listener`, at most once per address per minute).
    std::unique_ptr<ConnectionSlot> admit(const std::string& address, const std::string& listener);

    size_t open() const { return open_; }
    size_t openFrom(const std::string& address) const;
    const ConnectionLimitSettings& settings() const { return settings_; }

  private:
    friend class ConnectionSlot;
    void release(const std::string& address);

    ConnectionLimitSettings settings_;
    RefusalLog refusals_;
    std::map<std::string, size_t> perAddress_;
    size_t open_ = 0;
};

// Raises the soft limit on open files to the hard limit and returns the limit now in force.
size_t RaiseOpenFileLimit();

// The total connection cap for an open-file limit: what is left after the descriptors the
// process needs for itself (data file, served files, the loop), and no more than `ceiling`.
size_t ConnectionCapForFileLimit(size_t fileLimit, size_t ceiling = 4096);

}  // namespace centre
