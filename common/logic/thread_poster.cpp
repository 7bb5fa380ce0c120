#include "common/logic/thread_poster.h"

namespace common {

ThreadPoster::ThreadPoster(QObject* target) : target_(target) {
    // Runs on the target's thread inside ~QObject, before its posted events are discarded;
    // after it no new post can reach the dying object.
    destroyed_ = QObject::connect(
        target, &QObject::destroyed, target,
        [this] {
            std::lock_guard<std::mutex> lock(mutex_);
            target_.clear();
        },
        Qt::DirectConnection);
}

ThreadPoster::~ThreadPoster() { QObject::disconnect(destroyed_); }

bool ThreadPoster::post(std::function<void()> call) {
    std::lock_guard<std::mutex> lock(mutex_);  // the target cannot finish dying while we post
    QObject* target = target_.data();
    if (!target) return false;
    // Qt frees a queued call unrun when its target dies before the call's turn.
    return QMetaObject::invokeMethod(target, std::move(call), Qt::QueuedConnection);
}

}  // namespace common
