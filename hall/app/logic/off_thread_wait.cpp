#include "hall/app/logic/off_thread_wait.h"

#include <QEventLoop>
#include <QTimer>

namespace hall::app {

namespace {
// How often the waiting loop looks whether the call has ended.
constexpr int kPollMs = 10;
}  // namespace

OffThreadWait::~OffThreadWait() {
    if (thread_.joinable()) thread_.join();
}

void OffThreadWait::joinFinished() {
    if (thread_.joinable() && finished_.load()) thread_.join();
}

bool OffThreadWait::waitForThread() {
    if (finished_.load()) {
        joinFinished();
        return true;
    }
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (finished_.load()) loop.quit();
    });
    poll.start(kPollMs);
    abandoned_ = false;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
    if (abandoned_) return false;
    joinFinished();
    return true;
}

bool OffThreadWait::run(std::function<void()> work) {
    if (!waitForThread()) return false;  // a call an earlier wait left behind
    finished_.store(false);
    // The thread owns `work`; finished_ is its last touch of this object.
    thread_ = std::thread([this, work = std::move(work)] {
        work();
        finished_.store(true);
    });
    return waitForThread();
}

void OffThreadWait::abandon() {
    abandoned_ = true;
    if (loop_) loop_->quit();
}

}  // namespace hall::app
