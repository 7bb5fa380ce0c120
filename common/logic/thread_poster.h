#pragma once
// Posts calls from any thread to a QObject's thread; calls posted after the object is gone,
// or still queued when it goes, are dropped.
#include <QObject>
#include <QPointer>
#include <functional>
#include <mutex>

namespace common {

class ThreadPoster {
  public:
    explicit ThreadPoster(QObject* target);
    ~ThreadPoster();
    ThreadPoster(const ThreadPoster&) = delete;
    ThreadPoster& operator=(const ThreadPoster&) = delete;

    // False when the target is already gone (the call is dropped).
    bool post(std::function<void()> call);

  private:
    // Guards target_ between a posting thread and the target's destruction.
    std::mutex mutex_;
    QPointer<QObject> target_;
    QMetaObject::Connection destroyed_;
};

}  // namespace common
