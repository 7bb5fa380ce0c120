#pragma once
// A few worker threads for password hashing and checking, which cost up to a tenth of a
// second each and must not stall the loop. Each result is posted back to the loop thread.
// Jobs are queued per client address and taken from the addresses in turn, so a busy
// address cannot make another wait behind its whole queue.
#include <asio.hpp>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "centre/core/log.h"

namespace centre {

class PasswordWorkers {
  public:
    // threads: at least 1.
    PasswordWorkers(asio::io_context& loop, size_t threads);
    ~PasswordWorkers();  // drops queued jobs, finishes running ones and joins
    PasswordWorkers(const PasswordWorkers&) = delete;
    PasswordWorkers& operator=(const PasswordWorkers&) = delete;

    // Runs work() on a worker, then done(result) on the loop thread; done gets nullopt when
    // work threw (the reason is logged).
    template <class Result>
    void run(const std::string& address, std::function<Result()> work,
             std::function<void(std::optional<Result>)> done) {
        submit(address, [this, work = std::move(work), done = std::move(done)]() mutable {
            std::optional<Result> result;
            try {
                result = work();
            } catch (const std::exception& e) {
                LogWarning(std::string("password work failed: ") + e.what());
            }
            asio::post(loop_, [done = std::move(done), result = std::move(result)]() mutable {
                done(std::move(result));
            });
        });
    }

    // Jobs waiting for a worker, over all addresses.
    size_t queued() const;

  private:
    void submit(const std::string& address, std::function<void()> job);
    void workerLoop();

    asio::io_context& loop_;
    mutable std::mutex lock_;  // guards queues_, turns_, queued_ and stopping_
    std::condition_variable wake_;
    std::map<std::string, std::deque<std::function<void()>>> queues_;  // per client address
    std::deque<std::string> turns_;  // addresses with waiting jobs, next turn first
    size_t queued_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace centre
