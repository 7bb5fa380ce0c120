/*
 * Maps ChatLink onto the net session's chat link and its hub's send queue.
 */
#include "hall/chat/logic/session_chat_link.h"

namespace hall::chat {

bool SessionChatLink::connectChat() { return session_.StartChatLink() == net::LinkResult::kOk; }

void SessionChatLink::send(net::Packet& request) {
    session_.hub().Enqueue(request, receiver_.lock());
}

}  // namespace hall::chat
