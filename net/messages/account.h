#pragma once
// The hall's account requests on the game link, with named fields: the points of the current
// game and their exchange into silver (115 -> 116, 117 -> 118), the own silver (111 -> 101),
// a transfer to another player (113 -> 114), the personal information and password (103 ->
// 104) and a recharge card (107 -> 108). Every GeneralBody request carries the common fields
// of the hall's account requests (AccountContext).
#include <cstdint>
#include <string>

#include "net/message_catalogue.h"
#include "net/service/service_messages.h"

namespace net::account {

// Exchanges start at this many points; the centre keeps a tenth of what it pays out.
inline constexpr int32_t kMinimumExchangePoints = 10000;
using service::kCardNumberDigits;
using service::kCardPasswordDigits;
using service::kNewLoginPasswordMinBytes;
using service::TransferFee;

// The common fields: text2 account name, int1 user number, int2 the current game, int3 server,
// int4 room, int12 0, int13 the gender flag (1 male).
struct AccountContext {
    int32_t userNumber = 0;
    std::string accountName;  // GBK
    int32_t game = 0, server = 0, room = 0;
    int32_t gender = 0;
    bool operator==(const AccountContext&) const = default;
};
AccountContext ContextFrom(const GeneralBody& layout);

// 111: the own silver, answered with 101.
Msg111 SilverQuery(const AccountContext& context);
// 115 and 117: the points of the current game (int7) and their exchange; text4 the login
// password.
Msg115 PointsQuery(const AccountContext& context, const std::string& password);
Msg117 PointsExchange(const AccountContext& context, const std::string& password);
std::string PasswordOf(const GeneralBody& layout);  // text4
int32_t GameOf(const GeneralBody& layout);          // int7

// 116: int9 the points of the game, int3 the silver they give now.
struct GamePoints {
    int32_t userNumber = 0;  // int1
    int32_t points = 0;
    int32_t obtainable = 0;
    bool operator==(const GamePoints&) const = default;
};
Msg116 ToLayout(const GamePoints& points);
GamePoints FromLayout116(const TwoTextNineIntBody& layout);
// 118: 1 done, 0 failed.
Msg118 ExchangeResult(bool done);

// 113 -> 114: silver to another player by name; text1 the receiver, text4 the login password,
// int7 the amount (the sender pays the fee on top).
struct Transfer {
    AccountContext context;
    std::string receiver;  // GBK name
    std::string password;
    int32_t amount = 0;
    bool operator==(const Transfer&) const = default;
};
Msg113 ToLayout(const Transfer& transfer);
Transfer FromLayout113(const GeneralBody& layout);
struct TransferReply {
    bool done = false;  // first: 1 done
    std::string text;   // GBK, shown as it comes
    bool operator==(const TransferReply&) const = default;
};
Msg114 ToLayout(const TransferReply& reply);
TransferReply FromLayout114(const TwoIntTextBody& layout);

// 103 -> 104 (and 120 for a password change): the layout is the service connection's
// profile change, field for field.
using ProfileChange = service::ProfileChange;
ChangeInfoRequest ToChangeInfo(const ProfileChange& change);
ProfileChange ProfileChangeFrom(const UserRecordBody& layout);
// Result codes of 104: 1 changed; 0 or above 999 the old password was wrong; 2..999 nothing.
inline constexpr int32_t kInfoChanged = 1;
constexpr bool IsWrongOldPassword(int32_t result) { return result == 0 || result > 999; }
ChangeInfoReply InfoResult(int32_t result);
Msg120 PasswordResult(bool done);

// 107 -> 108: text1 the card number, text4 the card password.
struct CardRecharge {
    AccountContext context;
    std::string cardNumber;
    std::string cardPassword;
    bool operator==(const CardRecharge&) const = default;
};
RechargeCardRequest ToLayout(const CardRecharge& recharge);
CardRecharge FromLayout107(const GeneralBody& layout);
struct CardRechargeReply {
    int32_t status = 0;  // 1 done
    std::string text;    // GBK, composed by the server
    bool operator==(const CardRechargeReply&) const = default;
};
Msg108 ToLayout(const CardRechargeReply& reply);
CardRechargeReply FromLayout108(const TwoIntTextBody& layout);

}  // namespace net::account
