/*
 * Generates everything about message types from the single X-macro list: the type-code constants,
 * one Message class per code, a constexpr table of code, name, layout and direction, and helpers
 * to look codes up and unpack received packets. Each consumer expands NET_MESSAGE_TABLE with its
 * own pair of NAMED and PLAIN macros and undefines them right after, so the same macro names can
 * be reused by the next expansion. A message class is its body layout with the header type fixed
 * at construction. UnpackAs compares that fixed type with the one read from the wire.
 */
#pragma once
// Every message type of the hall's protocol, listed once: type code, name, layout, direction.
// The type constants (net::msg), the message classes, the lookup table and MakeLayoutFor are
// all generated from this one list, so they cannot drift apart.
#include <cstdint>
#include <memory>
#include <optional>

#include "net/message_layouts.h"

namespace net {

// NAMED(code, Name, Layout, direction) gives msg::kName and msg::kMsg<code>, classes Name and
// Msg<code>; PLAIN(code, Layout, direction) gives msg::kMsg<code> and class Msg<code>.
// Directions: ToServer = the client sends it, ToClient = the client receives it.
// Types 1501..1599 travel on the chat connection, all others on the game connection.
#define NET_MESSAGE_TABLE(NAMED, PLAIN)                          \
    PLAIN(25, TwoIntBody, ToServer)                              \
    PLAIN(27, SevenIntTextBody, ToClient)                        \
    PLAIN(28, SevenIntTextBody, ToServer)                        \
    PLAIN(29, SevenIntTextBody, ToServer)                        \
    NAMED(31, EnterRoomRequest, SevenIntTwoTextBody, ToServer)   \
    PLAIN(33, SevenIntTextBody, ToServer)                        \
    PLAIN(34, SevenIntTextBody, ToServer)                        \
    PLAIN(39, WideIntTextBody, ToServer)                         \
    PLAIN(40, GeneralBody, ToServer)                             \
    NAMED(41, LeaveRoomNotice, IntBody, ToServer)                \
    PLAIN(42, TwoIntBody, ToServer)                              \
    PLAIN(43, IdNameListBody, ToClient)                          \
    PLAIN(54, TwoIntBody, ToClient)                              \
    PLAIN(55, UserListBody, ToClient)                            \
    PLAIN(58, GeneralBody, ToClient)                             \
    PLAIN(59, GeneralBody, ToClient)                             \
    NAMED(64, GameStartMessage, GeneralBody, ToClient)           \
    PLAIN(65, GeneralBody, ToClient)                             \
    PLAIN(66, GeneralBody, ToClient)                             \
    PLAIN(67, WideIntTextBody, ToClient)                         \
    NAMED(68, RoomCountUpdate, SixIntBody, ToClient)             \
    NAMED(69, EnterRoomReply, TwoIntTextBody, ToClient)          \
    PLAIN(71, GeneralBody, ToClient)                             \
    PLAIN(72, GeneralBody, ToClient)                             \
    PLAIN(74, SevenIntTextBody, ToServer)                        \
    PLAIN(75, TwoIntTextBody, ToClient)                          \
    PLAIN(76, GeneralBody, ToClient)                             \
    PLAIN(77, TwoIntBody, ToClient)                              \
    PLAIN(78, UserListBody, ToClient)                            \
    NAMED(82, Heartbeat, TwoIntBody, ToServer)                   \
    NAMED(86, LoginRequest, HallAuthBody, ToServer)              \
    NAMED(87, LoginReply, UserRecordBody, ToClient)              \
    NAMED(88, CheckNameRequest, TwoTextBody, ToServer)           \
    NAMED(89, CheckNameReply, TwoIntTextBody, ToClient)          \
    NAMED(98, RegisterRequest, UserRecordBody, ToServer)         \
    NAMED(99, RegisterReply, ThreeTextIntBody, ToClient)         \
    PLAIN(101, TwoTextNineIntBody, ToClient)                     \
    NAMED(102, CountPage, ShortRecordListBody, ToClient)         \
    NAMED(103, ChangeInfoRequest, UserRecordBody, ToServer)      \
    NAMED(104, ChangeInfoReply, IntBody, ToClient)               \
    NAMED(105, SaveUserInfoRequest, UserRecordBody, ToServer)    \
    NAMED(106, SaveUserInfoReply, IntBody, ToClient)             \
    NAMED(107, RechargeCardRequest, GeneralBody, ToServer)       \
    PLAIN(108, TwoIntTextBody, ToClient)                         \
    NAMED(109, RechargeAccountRequest, GeneralBody, ToServer)    \
    NAMED(110, RechargeReply, IntBody, ToClient)                 \
    PLAIN(111, GeneralBody, ToServer)                            \
    PLAIN(115, GeneralBody, ToServer)                            \
    PLAIN(116, TwoTextNineIntBody, ToClient)                     \
    PLAIN(117, GeneralBody, ToServer)                            \
    PLAIN(118, IntBody, ToClient)                                \
    PLAIN(119, GeneralBody, ToServer)                            \
    PLAIN(120, IntBody, ToClient)                                \
    PLAIN(121, TwoTextNineIntBody, ToServer)                     \
    PLAIN(122, GeneralBody, ToClient)                            \
    PLAIN(123, ThreeTextIntBody, ToServer)                       \
    PLAIN(125, ThreeTextIntBody, ToServer)                       \
    PLAIN(129, ThreeTextIntBody, ToServer)                       \
    PLAIN(131, ThreeTextIntBody, ToServer)                       \
    PLAIN(133, IntListBody, ToClient)                            \
    PLAIN(134, IntListBody, ToClient)                            \
    NAMED(135, AskCounts, IntBody, ToServer)                     \
    NAMED(136, GameServerLoginRequest, ServerAuthBody, ToServer) \
    NAMED(137, GameServerLoginReply, UserRecordBody, ToClient)   \
    NAMED(138, AskCountsFirst, IntBody, ToServer)                \
    NAMED(139, SystemNotice, TwoTextBody, ToClient)              \
    PLAIN(140, ThreeTextIntBody, ToServer)                       \
    PLAIN(141, TwoIntTextBody, ToClient)                         \
    NAMED(150, DiceJoin, SevenIntTextBody, ToServer)             \
    NAMED(151, DiceJoinReply, IdNameListBody, ToClient)          \
    NAMED(152, DiceTurn, SixIntBody, ToClient)                   \
    NAMED(153, DiceRollRequest, IntBody, ToServer)               \
    NAMED(154, DiceRolled, SixIntBody, ToClient)                 \
    NAMED(155, DiceResult, UserListBody, ToClient)               \
    NAMED(156, DiceCalledOff, IntBody, ToClient)                 \
    PLAIN(199, TwoIntTextBody, ToClient)                         \
    PLAIN(1501, SevenIntTwoTextBody, ToServer)                   \
    PLAIN(1502, SevenIntTextBody, ToServer)                      \
    PLAIN(1503, GeneralBody, ToServer)                           \
    PLAIN(1504, IntBody, ToServer)                               \
    PLAIN(1507, ThreeTextIntBody, ToServer)                      \
    PLAIN(1508, ThreeTextIntBody, ToServer)                      \
    PLAIN(1509, ThreeTextIntBody, ToServer)                      \
    PLAIN(1510, ThreeTextIntBody, ToClient)                      \
    PLAIN(1511, ThreeTextIntBody, ToClient)                      \
    PLAIN(1512, ThreeTextIntBody, ToClient)                      \
    PLAIN(1513, GeneralBody, ToClient)                           \
    PLAIN(1514, FiveIntTextBody, ToServer)                       \
    PLAIN(1515, TwoIntTwoTextListBody, ToClient)                 \
    PLAIN(1516, TwoTextBody, ToClient)                           \
    PLAIN(1517, GeneralBody, ToServer)                           \
    PLAIN(1518, TwoTextBody, ToClient)                           \
    PLAIN(1519, GeneralBody, ToServer)                           \
    PLAIN(1520, GeneralBody, ToClient)

// Every layout named in NET_MESSAGE_TABLE must also be listed here, because the table expansion
// refers to LayoutId::L; a layout left out of this list stops compilation at kMessageTable.
#define NET_LAYOUT_LIST(X)                                                                        \
    X(IntBody)                                                                                    \
    X(TwoTextBody)                                                                                \
    X(TwoIntBody) X(UserRecordBody) X(UserListBody) X(SevenIntTextBody) X(SevenIntTwoTextBody)    \
        X(TwoTextNineIntBody) X(GeneralBody) X(WideIntTextBody) X(SixIntBody) X(ThreeTextIntBody) \
            X(ShortRecordListBody) X(TwoIntTwoTextListBody) X(FiveIntTextBody) X(ServerAuthBody)  \
                X(IntListBody) X(HallAuthBody) X(IdNameListBody) X(TwoIntTextBody)

// Enumerators follow the list order, so IntBody is 0 and TwoIntTextBody is last; reordering the
// list changes their numeric values.
enum class LayoutId {
#define NET_LAYOUT_ENUM(L) L,
    NET_LAYOUT_LIST(NET_LAYOUT_ENUM)
#undef NET_LAYOUT_ENUM
};

enum class Direction { ToServer, ToClient };

namespace msg {
// A NAMED row gives two constants with one value: NAMED(86, LoginRequest, ...) gives
// msg::kLoginRequest and msg::kMsg86, both 86.
#define NET_MSG_NAMED(code, Name, L, D)      \
    inline constexpr int32_t k##Name = code; \
    inline constexpr int32_t kMsg##code = code;
// A PLAIN row has no name of its own, so only the numbered constant exists, for example
// msg::kMsg25.
#define NET_MSG_PLAIN(code, L, D) inline constexpr int32_t kMsg##code = code;
NET_MESSAGE_TABLE(NET_MSG_NAMED, NET_MSG_PLAIN)
#undef NET_MSG_NAMED
#undef NET_MSG_PLAIN

// The chat connection carries exactly these types.
inline constexpr int32_t kFirstChatType = 1501;
inline constexpr int32_t kLastChatType = 1599;
// Both ends are inclusive: 1501 and 1599 give true, while 1500 and 199 give false. The check does
// not consult the table, so an unlisted code such as 1550 also counts as chat.
constexpr bool TravelsOnChat(int32_t type) {
    return type >= kFirstChatType && type <= kLastChatType;
}
}  // namespace msg

// A message: its layout with the header type preset.
template <int32_t Code, class Layout>
class Message : public Layout {
  public:
    // Gives a message class's type without needing an object; UnpackAs uses the presence of this
    // member to tell message classes from bare layouts.
    static constexpr int32_t kType = Code;
    // The layout's own constructor runs first, so a GeneralBody-based message starts with ints[12]
    // = 1 and only then gets its header type set here.
    Message() { this->type = Code; }
};

// Both aliases name one type, so LoginRequest and Msg86 are interchangeable in overloads and
// templates.
#define NET_MSG_NAMED(code, Name, L, D) \
    using Name = Message<code, L>;      \
    using Msg##code = Name;
#define NET_MSG_PLAIN(code, L, D) using Msg##code = Message<code, L>;
// Each code is a distinct Message specialization even when codes share a layout, so Msg27 and
// Msg28 (both SevenIntTextBody) are different types that do not convert to each other.
NET_MESSAGE_TABLE(NET_MSG_NAMED, NET_MSG_PLAIN)
#undef NET_MSG_NAMED
#undef NET_MSG_PLAIN

struct MessageInfo {
    int32_t type;
    // Points at a string literal: the NAMED name as written, or "Msg" joined with the code, such
    // as "Msg25" for PLAIN(25, ...).
    const char* name;
    LayoutId layout;
    Direction direction;
};

// Entries keep the order of NET_MESSAGE_TABLE. As an inline constexpr variable it is one array
// across translation units and is usable in constant expressions, which TypesAreUnique relies on.
inline constexpr MessageInfo kMessageTable[] = {
#define NET_MSG_NAMED(code, Name, L, D) {code, #Name, LayoutId::L, Direction::D},
#define NET_MSG_PLAIN(code, L, D) {code, "Msg" #code, LayoutId::L, Direction::D},
    NET_MESSAGE_TABLE(NET_MSG_NAMED, NET_MSG_PLAIN)
#undef NET_MSG_NAMED
#undef NET_MSG_PLAIN
};

// The table entry of a type, or nullptr for a type the hall does not know.
const MessageInfo* FindMessage(int32_t type);

// A fresh message of the layout the type calls for (type preset), or nullptr for an unknown type.
std::unique_ptr<Packet> MakeLayoutFor(int32_t type);

// Builds the layout from a received packet (wire, length, peer) and unpacks it; nullopt when the
// body does not unpack, or when a Message<Code, ...> is asked for a packet whose header carries
// another type.
template <class Layout>
std::optional<Layout> UnpackAs(const Packet& received) {
    // Default-constructs the layout in place, so a Message's preset type is there first; the check
    // further down only means something because unpackHeader has by then read the header's type
    // over that preset.
    std::optional<Layout> result(std::in_place);
    result->copyReceived(received);
    // A failed unpack discards the partly filled object, so callers never see fields read before
    // the failure.
    if (!result->unpackHeader()) return std::nullopt;
    // Only Message classes have kType, so a bare layout such as UnpackAs<IntBody> accepts any
    // header type, while UnpackAs<LoginRequest> rejects a packet whose header says 87.
    if constexpr (requires { Layout::kType; }) {
        if (result->type != Layout::kType) return std::nullopt;
    }
    return result;
}

}  // namespace net
