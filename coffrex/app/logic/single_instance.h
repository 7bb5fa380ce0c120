#pragma once
// One service centre per user: the first start holds a lock named after the program and the
// user number and listens on a local socket of the same name; a second start finds the lock
// taken, asks the running one over that socket to raise its window, and ends.
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <memory>

#include "platform/instance_lock.h"

namespace coffrex {

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    enum class Outcome { kFirst, kOtherRaised, kOtherUnreachable };

    // Takes the lock for `name` or, when another process holds it, asks that one to raise
    // itself (waiting up to `waitMs` for it to listen). Only kFirst returns an instance.
    static std::unique_ptr<SingleInstance> Claim(const QString& name, Outcome* outcome,
                                                 int waitMs = 3000);
    // The local socket's name for `name` (per user, so that other users' names never meet).
    static QString SocketName(const QString& name);

  signals:
    // Another start for the same user asked for the window.
    void raiseRequested();

  private:
    explicit SingleInstance(std::unique_ptr<InstanceLock> lock);
    bool listen(const QString& name);

    std::unique_ptr<InstanceLock> lock_;
    QLocalServer server_;
};

}  // namespace coffrex
