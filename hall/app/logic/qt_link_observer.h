#pragma once
// Link losses reported by the network threads, carried over to the user-interface thread.
#include <QObject>
#include <functional>

#include "common/logic/thread_poster.h"
#include "net/connection.h"

namespace hall::app {

class QtLinkObserver : public net::LinkObserver {
  public:
    // The calls run on `target`'s thread while it exists.
    QtLinkObserver(QObject* target, std::function<void()> gameLinkLost,
                   std::function<void()> chatLinkLost);

    void GameLinkLost() override;
    void ChatLinkLost() override;

  private:
    common::ThreadPoster poster_;
    std::function<void()> gameLinkLost_, chatLinkLost_;
};

}  // namespace hall::app
