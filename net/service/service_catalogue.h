#pragma once
// Every message type of the service connection (the service centre program and the centre's
// service server), listed once: type code, name, layout, direction. On this connection the
// codes have their own meanings, apart from the hall's catalogue (net/message_catalogue.h):
// 119 here asks for game statistics, 109 sets up the transfer function, and so on.
// The body layouts are the hall's (net/message_layouts.h) plus the two list layouts below.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/message_catalogue.h"

namespace net::service {

// One game's statistics in the statistics reply.
struct GameStatisticsEntry {
    int32_t game = 0, score = 0, rating = 0, escapes = 0;
    std::string name;  // GBK
    bool operator==(const GameStatisticsEntry&) const = default;
    template <class F>
    void fields(F& f) {
        f(game, score, rating, escapes, name);
    }
};

// int32, then a list of game statistics.
class StatisticsListBody : public BodyLayout<StatisticsListBody> {
  public:
    int32_t first = 0;
    std::vector<GameStatisticsEntry> entries;
    template <class F>
    void fields(F& f) {
        f(first);
        f.list(entries);
    }
};

// One of the user's own items: its count, then its name.
struct OwnItemEntry {
    int32_t count = 0;
    std::string name;  // GBK
    bool operator==(const OwnItemEntry&) const = default;
    template <class F>
    void fields(F& f) {
        f(count, name);
    }
};

class OwnItemListBody : public BodyLayout<OwnItemListBody> {
  public:
    std::vector<OwnItemEntry> entries;
    template <class F>
    void fields(F& f) {
        f.list(entries);
    }
};

// SERVICE(code, Name, Layout, direction); ToServer = the service centre sends it.
// ServiceLogin opens every service connection: the server answers it before it reads anything
// further, and serves nothing else on a connection whose login it refused.
#define NET_SERVICE_TABLE(SERVICE)                                    \
    SERVICE(90, SafeBoxQuery, TwoIntTextBody, ToServer)               \
    SERVICE(91, SafeBoxBalance, IntBody, ToClient)                    \
    SERVICE(101, SilverUpdate, TwoTextNineIntBody, ToClient)          \
    SERVICE(103, ProfileChangeRequest, UserRecordBody, ToServer)      \
    SERVICE(104, ProfileChangeReply, IntBody, ToClient)               \
    SERVICE(107, RechargeRequest, GeneralBody, ToServer)              \
    SERVICE(108, RechargeReply, TwoIntTextBody, ToClient)             \
    SERVICE(109, TransferSetupRequest, SevenIntTwoTextBody, ToServer) \
    SERVICE(110, TransferSetupReply, FiveIntTextBody, ToClient)       \
    SERVICE(111, SafeBoxSetupRequest, SevenIntTwoTextBody, ToServer)  \
    SERVICE(112, SafeBoxSetupReply, FiveIntTextBody, ToClient)        \
    SERVICE(113, TransferRequest, GeneralBody, ToServer)              \
    SERVICE(114, TransferReply, TwoIntTextBody, ToClient)             \
    SERVICE(115, SafeBoxMoveRequest, GeneralBody, ToServer)           \
    SERVICE(116, SafeBoxMoveReply, IntBody, ToClient)                 \
    SERVICE(118, TransferLimit, IntBody, ToClient)                    \
    SERVICE(119, StatisticsRequest, IntBody, ToServer)                \
    SERVICE(120, StatisticsReply, StatisticsListBody, ToClient)       \
    SERVICE(121, AllItemsRequest, IntBody, ToServer)                  \
    SERVICE(122, AllItemsReply, TwoIntTwoTextListBody, ToClient)      \
    SERVICE(123, OwnItemsRequest, IntBody, ToServer)                  \
    SERVICE(124, OwnItemsReply, OwnItemListBody, ToClient)            \
    SERVICE(125, ResetRequest, FiveIntTextBody, ToServer)             \
    SERVICE(126, ResetReply, FiveIntTextBody, ToClient)               \
    SERVICE(128, ItemResult, IntBody, ToClient)                       \
    SERVICE(136, ServiceLogin, ServerAuthBody, ToServer)              \
    SERVICE(137, ServiceLoginReply, TwoIntTextBody, ToClient)         \
    SERVICE(142, MembershipRequest, GeneralBody, ToServer)            \
    SERVICE(143, MembershipReply, GeneralBody, ToClient)

namespace msg {
#define NET_SERVICE_CONST(code, Name, L, D) inline constexpr int32_t k##Name = code;
NET_SERVICE_TABLE(NET_SERVICE_CONST)
#undef NET_SERVICE_CONST
}  // namespace msg

#define NET_SERVICE_TYPE(code, Name, L, D) using Name##Msg = net::Message<code, L>;
NET_SERVICE_TABLE(NET_SERVICE_TYPE)
#undef NET_SERVICE_TYPE

struct ServiceMessageInfo {
    int32_t type;
    const char* name;
    Direction direction;
};

inline constexpr ServiceMessageInfo kServiceMessageTable[] = {
#define NET_SERVICE_ROW(code, Name, L, D) {code, #Name, Direction::D},
    NET_SERVICE_TABLE(NET_SERVICE_ROW)
#undef NET_SERVICE_ROW
};

// The table entry of a service type, or nullptr for a type the service connection lacks.
const ServiceMessageInfo* FindServiceMessage(int32_t type);

// A fresh message of the layout the service type calls for, or nullptr for an unknown type.
std::unique_ptr<Packet> MakeServiceLayoutFor(int32_t type);

}  // namespace net::service
