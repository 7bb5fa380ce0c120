/*
 * Answers questions about message types at run time from the generated catalogue. It checks at
 * compile time that no type code repeats, finds a type's table entry by linear scan, and builds an
 * empty message object for a received type code.
 */
#include "net/message_catalogue.h"

namespace net {

namespace {

constexpr bool TypesAreUnique() {
    constexpr int n = sizeof kMessageTable / sizeof kMessageTable[0];
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (kMessageTable[i].type == kMessageTable[j].type) return false;
        }
    }
    return true;
}
// The build fails when a code appears twice; otherwise FindMessage would silently return only the
// first entry.
static_assert(TypesAreUnique(), "a message type is listed twice");

}  // namespace

const MessageInfo* FindMessage(int32_t type) {
    for (const MessageInfo& info : kMessageTable) {
        if (info.type == type) return &info;
    }
    return nullptr;
}

std::unique_ptr<Packet> MakeLayoutFor(int32_t type) {
    switch (type) {
#define NET_MSG_NAMED(code, Name, L, D) \
    case code:                          \
        return std::make_unique<Name>();
#define NET_MSG_PLAIN(code, L, D) \
    case code:                    \
        return std::make_unique<Msg##code>();
        NET_MESSAGE_TABLE(NET_MSG_NAMED, NET_MSG_PLAIN)
#undef NET_MSG_NAMED
#undef NET_MSG_PLAIN
        default:
            return nullptr;
    }
}

}  // namespace net
