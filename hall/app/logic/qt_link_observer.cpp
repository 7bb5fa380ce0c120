/*
 * Forwards each link loss reported on a network thread to the target's thread by posting the
 * stored callback; an empty callback posts nothing.
 */
#include "hall/app/logic/qt_link_observer.h"

namespace hall::app {

QtLinkObserver::QtLinkObserver(QObject* target, std::function<void()> gameLinkLost,
                               std::function<void()> chatLinkLost)
    : poster_(target),
      gameLinkLost_(std::move(gameLinkLost)),
      chatLinkLost_(std::move(chatLinkLost)) {}

void QtLinkObserver::GameLinkLost() {
    if (gameLinkLost_) poster_.post(gameLinkLost_);
}

void QtLinkObserver::ChatLinkLost() {
    if (chatLinkLost_) poster_.post(chatLinkLost_);
}

}  // namespace hall::app
