#pragma once
// The service connection's messages with named fields, and their constants. The service centre
// and the centre's service server build and read these, never the layouts' raw fields.
// Every request carries the user's number in the header. Texts are GBK bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/service/service_catalogue.h"

namespace net::service {

// ---- Limits shared by the service centre's checks and the server's ----
inline constexpr int kUserNumberDigits = 6;
inline constexpr int kAmountMaxChars = 10;
inline constexpr int kReceiverNameMinBytes = 2;
inline constexpr int kReceiverNameMaxBytes = 20;
inline constexpr int kSecretMinBytes = 6;       // transfer and safe-box passwords
inline constexpr int kSecretMaxBytes = 20;      // when set; a change may send a longer new one
inline constexpr int kSecretHardMaxBytes = 64;  // the server's own bound on any such password
inline constexpr int kCardNumberDigits = 12;
inline constexpr int kCardPasswordDigits = 6;
inline constexpr int kNewLoginPasswordMinBytes = 6;
inline constexpr int kTransferFeePercent = 10;
// Fee of a transfer, paid by the sender on top of the amount: 10 %, rounded up.
constexpr int64_t TransferFee(int64_t amount) { return (amount * kTransferFeePercent + 99) / 100; }

// ---- Service login (136 -> 137): opens the connection ----
struct ServiceLogin {
    int32_t userNumber = 0;
    std::string accountName;  // the account name as typed at the hall's login
    std::string password;     // the login password
};
ServiceLoginMsg ToLayout(const ServiceLogin& m);
ServiceLogin FromLayout(const ServiceLoginMsg& layout);

enum ServiceLoginResult : int32_t { kLoginRefused = 0, kLoginAccepted = 1 };
struct ServiceLoginReply {
    int32_t result = kLoginRefused;
    std::string text;  // refusal text to show
};
ServiceLoginReplyMsg ToLayout(const ServiceLoginReply& m);
ServiceLoginReply FromLayout(const ServiceLoginReplyMsg& layout);

// ---- Safe-box balance (90 -> 91) ----
struct SafeBoxQuery {
    int32_t userNumber = 0;
    std::string userName;
};
SafeBoxQueryMsg ToLayout(const SafeBoxQuery& m);
SafeBoxQuery FromLayout(const SafeBoxQueryMsg& layout);

struct SafeBoxBalance {
    int32_t silver = 0;
};
SafeBoxBalanceMsg ToLayout(const SafeBoxBalance& m);
SafeBoxBalance FromLayout(const SafeBoxBalanceMsg& layout);

// ---- Silver update (101): the wallet's new balance ----
struct SilverUpdate {
    int32_t userNumber = 0;
    int32_t silver = 0;  // third int
};
SilverUpdateMsg ToLayout(const SilverUpdate& m);
SilverUpdate FromLayout(const SilverUpdateMsg& layout);

// ---- Personal information (103 -> 104) ----
struct ProfileChange {
    int32_t userNumber = 0;
    std::string userName;
    uint8_t gender = 0;  // 1 male, 0 female
    int32_t face = 0;    // counted from 1
    bool changePassword = false;
    std::string oldPassword;  // when changePassword
    std::string newPassword;  // when changePassword
};
ProfileChangeRequestMsg ToLayout(const ProfileChange& m);
ProfileChange FromLayout(const ProfileChangeRequestMsg& layout);

enum ProfileResult : int32_t {
    kProfileWrongPassword = 0,
    kProfileChanged = 1,
    kProfileRefused = 2
};
// 0 and every value from 1000 up mean the old password was wrong.
constexpr bool IsWrongOldPassword(int32_t result) { return result == 0 || result >= 1000; }
struct ProfileChangeReply {
    int32_t result = kProfileWrongPassword;
};
ProfileChangeReplyMsg ToLayout(const ProfileChangeReply& m);
ProfileChangeReply FromLayout(const ProfileChangeReplyMsg& layout);

// ---- Recharge card (107 -> 108) ----
struct Recharge {
    int32_t userNumber = 0;  // header: the sender
    std::string cardNumber;
    std::string userName;  // own
    std::string cardPassword;
    int32_t creditedUser = 0;  // the account to credit
};
RechargeRequestMsg ToLayout(const Recharge& m);
Recharge FromLayout(const RechargeRequestMsg& layout);

struct ResultText {
    int32_t result = 0;  // 1 success
    std::string text;    // shown to the user
};
RechargeReplyMsg ToRechargeReply(const ResultText& m);
TransferReplyMsg ToTransferReply(const ResultText& m);
ServiceLoginReplyMsg ToServiceLoginReply(const ResultText& m);
ResultText FromLayout(const TwoIntTextBody& layout);

// ---- Transfer function and safe-box set-up (109 -> 110, 111 -> 112) ----
enum SetupOperation : int32_t {
    kSetupClose = 0,
    kSetupOpen = 1,
    kSetupChangePassword = 2,
    kSetupStatus = 10
};
// For the safe box, kSetupOpen activates it; it has no close.
struct SetupRequest {
    int32_t userNumber = 0;
    int32_t operation = kSetupStatus;  // seventh int
    std::string passwordA;             // open: new; close: the password; change: old; status: empty
    std::string passwordB;             // open, close: the same again; change: new; status: empty
};
TransferSetupRequestMsg ToTransferSetup(const SetupRequest& m);
SafeBoxSetupRequestMsg ToSafeBoxSetup(const SetupRequest& m);
SetupRequest FromLayout(const SevenIntTwoTextBody& layout);

struct SetupReply {
    int32_t operation = kSetupStatus;  // r1
    int32_t result = 0;                // r5: non-zero = success, or open/active for a status
};
TransferSetupReplyMsg ToTransferSetupReply(const SetupReply& m);
SafeBoxSetupReplyMsg ToSafeBoxSetupReply(const SetupReply& m);
SetupReply FromSetupReply(const FiveIntTextBody& layout);

// ---- Transfer (113 -> 114, and 118 with the largest amount allowed) ----
enum ReceiverKind : int32_t { kByNumber = 0, kByName = 1 };
struct Transfer {
    int32_t userNumber = 0;
    std::string receiver;  // user number text or user name
    std::string userName;  // own
    std::string transferPassword;
    int32_t amount = 0;              // i7
    int32_t receiverKind = kByName;  // i12
};
TransferRequestMsg ToLayout(const Transfer& m);
Transfer FromLayout(const TransferRequestMsg& layout);

struct TransferLimit {
    int32_t largestAmount = 0;
};
TransferLimitMsg ToLayout(const TransferLimit& m);
TransferLimit FromLayout(const TransferLimitMsg& layout);

// ---- Safe-box deposit and withdrawal (115 -> 116) ----
enum SafeBoxDirection : int32_t { kWithdraw = -1, kDeposit = 1 };
struct SafeBoxMove {
    int32_t userNumber = 0;
    std::string userName;
    std::string safeBoxPassword;
    int32_t amount = 0;            // i7
    int32_t direction = kDeposit;  // i12
};
SafeBoxMoveRequestMsg ToLayout(const SafeBoxMove& m);
SafeBoxMove FromLayout(const SafeBoxMoveRequestMsg& layout);

enum MoveResult : int32_t { kMoveFailed = 0, kMoveDone = 1 };
struct SafeBoxMoveReply {
    int32_t result = kMoveFailed;
};
SafeBoxMoveReplyMsg ToLayout(const SafeBoxMoveReply& m);
SafeBoxMoveReply FromLayout(const SafeBoxMoveReplyMsg& layout);

// ---- Game statistics (119 -> 120) and their reset (125 -> 126) ----
inline constexpr int32_t kStatisticsAsk = 1;
struct StatisticsRequest {
    int32_t userNumber = 0;
};
StatisticsRequestMsg ToLayout(const StatisticsRequest& m);

struct Statistics {
    std::vector<GameStatisticsEntry> games;
};
StatisticsReplyMsg ToLayout(const Statistics& m);
Statistics FromLayout(const StatisticsReplyMsg& layout);

enum ResetKind : int32_t { kResetScore = 1, kResetRating = 2, kResetEscapes = 3 };
struct Reset {
    int32_t userNumber = 0;
    int32_t game = 0;            // r1
    int32_t currentValue = 0;    // r2
    int32_t memberTier = 0;      // r3
    int32_t kind = kResetScore;  // r5
};
ResetRequestMsg ToLayout(const Reset& m);
Reset FromLayout(const ResetRequestMsg& layout);

struct ResetReply {
    int32_t game = 0;    // r1
    int32_t result = 0;  // r2, non-zero = done
    int32_t kind = 0;    // r5
};
ResetReplyMsg ToLayout(const ResetReply& m);
ResetReply FromLayout(const ResetReplyMsg& layout);
// Silver a reset costs; members of tier 3 and up reset free.
inline constexpr int32_t kResetPrice = 1000;
inline constexpr int32_t kFreeResetTier = 3;

// ---- Items (121 -> 122, 123 -> 124; 128 refuses an item request it cannot serve) ----
inline constexpr int32_t kAllItemsAsk = 1;
inline constexpr int32_t kOwnItemsAsk = 0;
struct ItemsRequest {
    int32_t userNumber = 0;
};
AllItemsRequestMsg ToAllItemsRequest(const ItemsRequest& m);
OwnItemsRequestMsg ToOwnItemsRequest(const ItemsRequest& m);

struct ShopItem {
    int32_t price = 0;   // first int
    int32_t number = 0;  // second int, the hidden column
    std::string name;
    std::string use;
};
struct AllItems {
    std::vector<ShopItem> items;
};
AllItemsReplyMsg ToLayout(const AllItems& m);
AllItems FromLayout(const AllItemsReplyMsg& layout);

struct OwnItems {
    std::vector<OwnItemEntry> items;
};
OwnItemsReplyMsg ToLayout(const OwnItems& m);
OwnItems FromLayout(const OwnItemsReplyMsg& layout);

struct ItemResult {
    int32_t result = 0;  // non-zero = success
};
ItemResultMsg ToLayout(const ItemResult& m);
ItemResult FromLayout(const ItemResultMsg& layout);

// ---- Membership (142 -> 143) ----
enum MemberTier : int32_t { kNoTier = 0, kBlue = 1, kYellow = 2, kRed = 3, kPurple = 4 };
enum MemberAction : int32_t { kJoin = 1, kRenew = 2, kUpgrade = 3 };
// Silver per month of the tiers on offer; 0 for a tier that is not sold.
constexpr int32_t MonthlyPrice(int32_t tier) {
    return tier == kBlue ? 15000 : tier == kYellow ? 25000 : tier == kRed ? 50000 : 0;
}
// The action buying `chosen` is for a member of tier `current` (a tier no longer in force
// counts as 0); nullopt when that choice is not offered.
std::optional<int32_t> MembershipAction(int32_t current, int32_t chosen);

struct Membership {
    int32_t userNumber = 0;
    std::string userName;
    std::string loginPassword;
    int32_t tier = kBlue;    // i2
    int32_t months = 1;      // i7
    bool autoRenew = false;  // i11
    int32_t action = kJoin;  // i12
};
MembershipRequestMsg ToLayout(const Membership& m);
Membership FromLayout(const MembershipRequestMsg& layout);

struct MembershipReply {
    bool success = false;  // i1 = 1
    int32_t tier = 0;      // i17
    std::string expiry;    // s5, YYYY-MM-DD
};
MembershipReplyMsg ToLayout(const MembershipReply& m);
MembershipReply FromLayout(const MembershipReplyMsg& layout);

}  // namespace net::service
