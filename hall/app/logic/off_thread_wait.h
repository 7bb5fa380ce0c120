#pragma once
// Runs a blocking call on a thread of its own while the user-interface thread waits in a local
// event loop, so that windows keep painting and taking clicks during network waits.
#include <QObject>
#include <atomic>
#include <functional>
#include <thread>

class QEventLoop;

namespace hall::app {

class OffThreadWait {
  public:
    OffThreadWait() = default;
    ~OffThreadWait();  // joins a call still running
    OffThreadWait(const OffThreadWait&) = delete;
    OffThreadWait& operator=(const OffThreadWait&) = delete;

    // Runs `work` off the calling thread and waits for it. A call left running by an abandoned
    // wait is waited for first. False when abandon() ended the wait: `work` may then still be
    // running and must not touch what the caller frees.
    bool run(std::function<void()> work);
    // Ends the wait in progress.
    void abandon();
    // A call is still running (waited for, or left behind by an abandoned wait).
    bool busy() const { return !finished_.load(); }

  private:
    bool waitForThread();
    void joinFinished();

    std::thread thread_;
    std::atomic<bool> finished_{true};
    QEventLoop* loop_ = nullptr;  // the wait in progress; user-interface thread only
    bool abandoned_ = false;
};

}  // namespace hall::app
