/*
 * Runs password jobs on worker threads with a fair queue per client address. submit appends a job
 * to its address's queue and puts the address on the turn line when that queue was empty. Each
 * worker takes the front address, runs one of its jobs and sends the address to the back if it has
 * more. If A submits three jobs and then B one, they run A, B, A, A. Destruction drops waiting
 * jobs, lets running ones finish and joins every thread.
 */
#include "centre/login/password_workers.h"

#include <algorithm>

namespace centre {

PasswordWorkers::PasswordWorkers(asio::io_context& loop, size_t threads) : loop_(loop) {
    // Asking for zero threads still starts one.
    for (size_t i = 0; i < std::max<size_t>(1, threads); ++i)
        threads_.emplace_back([this] { workerLoop(); });
}

PasswordWorkers::~PasswordWorkers() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
        // Dropped jobs never run, so their done callbacks are never posted.
        queues_.clear();
        turns_.clear();
        queued_ = 0;
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
}

size_t PasswordWorkers::queued() const {
    std::lock_guard<std::mutex> hold(lock_);
    return queued_;
}

void PasswordWorkers::submit(const std::string& address, std::function<void()> job) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        // After shutdown has begun, new jobs are discarded silently.
        if (stopping_) return;
        auto& queue = queues_[address];
        // An address joins the turn line only when its queue was empty, so each address appears
        // there at most once.
        if (queue.empty()) turns_.push_back(address);
        queue.push_back(std::move(job));
        ++queued_;
    }
    wake_.notify_one();
}

void PasswordWorkers::workerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> hold(lock_);
            wake_.wait(hold, [this] { return stopping_ || !turns_.empty(); });
            // Shutdown is checked first, so workers exit without draining jobs that are still
            // queued.
            if (stopping_) return;
            // One job from the address whose turn it is; it goes to the back of the line if
            // it has more.
            const std::string address = turns_.front();
            turns_.pop_front();
            auto found = queues_.find(address);
            job = std::move(found->second.front());
            found->second.pop_front();
            --queued_;
            if (found->second.empty())
                queues_.erase(found);
            else
                turns_.push_back(address);
        }
        // The job runs outside the lock, so other workers can take jobs while this one hashes.
        job();
    }
}

}  // namespace centre
