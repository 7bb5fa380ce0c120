#include "hall/frame/logic/session_frame_links.h"

#include "net/message_catalogue.h"

namespace hall::frame {

namespace {
template <class Message>
void Send(net::SessionHub& hub, int32_t userNumber, bool now) {
    Message message;
    message.userNumber = userNumber;
    message.value = userNumber;
    if (now) {
        hub.SendNow(message);
    } else {
        hub.Enqueue(message, nullptr);
    }
}
}  // namespace

void SessionFrameLinks::sendLeave(int32_t userNumber, bool beforeExit) {
    if (session_.GameLinkRunning()) Send<net::Msg41>(session_.hub(), userNumber, beforeExit);
    // Queued for a closed chat link, 1504 would wait there and go out on the next room's link.
    if (session_.ChatLinkRunning()) Send<net::Msg1504>(session_.hub(), userNumber, beforeExit);
}

}  // namespace hall::frame
