/*
 * Converts each service message between its named-field struct and the layout it travels in. Small
 * templates fill the slots that several messages share. Requests on the general body start from
 * ServiceRequest, and one-int messages go through IntLayout. Result-text and set-up messages each
 * have one builder per layout. Each FromLayout reads back the slots that carry the struct's
 * fields. Constant slots, such as the client kind or i13, are written but never read, and any slot
 * a conversion leaves unset keeps the layout's default.
 */
#include "net/service/service_messages.h"

#include "net/messages/numbered_fields.h"

namespace net::service {

namespace {

using fields::I;
using fields::S;

// A request of the service centre: a fresh general body has i13 = 1, these send 0.
template <class M>
M ServiceRequest(int32_t userNumber) {
    M layout;
    layout.userNumber = userNumber;
    I(layout, 13) = 0;
    return layout;
}

// The result goes in the first int and the text in the text field. The user number and the second
// int keep the layout's defaults.
template <class M>
M ResultTextLayout(const ResultText& m) {
    M layout;
    layout.first = m.result;
    layout.text = m.text;
    return layout;
}

// Shared by the transfer (109) and safe-box (111) set-ups. A status request (operation 10) goes
// out with both texts empty, since it has no passwords.
template <class M>
M SetupLayout(const SetupRequest& m) {
    M layout;
    layout.userNumber = m.userNumber;
    layout.ints[6] = m.operation;
    layout.first = m.passwordA;
    layout.second = m.passwordB;
    return layout;
}

// The reply echoes the operation in the first int and puts the result in the fifth. The ints
// between them and the text stay at their defaults.
template <class M>
M SetupReplyLayout(const SetupReply& m) {
    M layout;
    layout.ints[0] = m.operation;
    layout.ints[4] = m.result;
    return layout;
}

// Replies pass 0 as the user number. Requests pass the sender's number with an asking value such
// as kStatisticsAsk.
template <class M>
M IntLayout(int32_t userNumber, int32_t value) {
    M layout;
    layout.userNumber = userNumber;
    layout.value = value;
    return layout;
}

}  // namespace

ServiceLoginMsg ToLayout(const ServiceLogin& m) {
    ServiceLoginMsg layout;
    layout.userNumber = m.userNumber;
    // Always 1 on this connection. FromLayout does not read it back, so a received login yields
    // only the number, account name and password.
    layout.clientKind = 1;
    layout.accountName = m.accountName;
    layout.password = m.password;
    return layout;
}
ServiceLogin FromLayout(const ServiceLoginMsg& layout) {
    return {layout.userNumber, layout.accountName, layout.password};
}
ServiceLoginReplyMsg ToLayout(const ServiceLoginReply& m) {
    // Repacked as a ResultText so that this reply is built by the same helper as the recharge and
    // transfer replies.
    return ResultTextLayout<ServiceLoginReplyMsg>({m.result, m.text});
}
ServiceLoginReply FromLayout(const ServiceLoginReplyMsg& layout) {
    return {layout.first, layout.text};
}

SafeBoxQueryMsg ToLayout(const SafeBoxQuery& m) {
    SafeBoxQueryMsg layout;
    layout.userNumber = m.userNumber;
    layout.text = m.userName;
    return layout;
}
SafeBoxQuery FromLayout(const SafeBoxQueryMsg& layout) { return {layout.userNumber, layout.text}; }
SafeBoxBalanceMsg ToLayout(const SafeBoxBalance& m) {
    return IntLayout<SafeBoxBalanceMsg>(0, m.silver);
}
SafeBoxBalance FromLayout(const SafeBoxBalanceMsg& layout) { return {layout.value}; }

SilverUpdateMsg ToLayout(const SilverUpdate& m) {
    SilverUpdateMsg layout;
    layout.userNumber = m.userNumber;
    // Only the header number and the third int are set. FromLayout reads only these two.
    layout.ints[2] = m.silver;
    return layout;
}
SilverUpdate FromLayout(const SilverUpdateMsg& layout) {
    return {layout.userNumber, layout.ints[2]};
}

ProfileChangeRequestMsg ToLayout(const ProfileChange& m) {
    ProfileChangeRequestMsg layout;
    layout.userNumber = m.userNumber;
    layout.t1 = m.userName;
    layout.b1 = m.gender;
    layout.b2 = m.changePassword ? 1 : 0;
    layout.i1 = m.face;
    // Passwords are written only when b2 is 1. Otherwise t5 and t10 stay empty, so an edit that
    // keeps the password sends neither.
    if (m.changePassword) {
        layout.t5 = m.newPassword;
        layout.t10 = m.oldPassword;
    }
    return layout;
}
ProfileChange FromLayout(const ProfileChangeRequestMsg& layout) {
    ProfileChange m;
    m.userNumber = layout.userNumber;
    m.userName = layout.t1;
    m.gender = layout.b1;
    m.face = layout.i1;
    // Any b2 other than 1 counts as no change, and the passwords are then left empty even if t5 or
    // t10 carry text.
    m.changePassword = layout.b2 == 1;
    if (m.changePassword) {
        m.newPassword = layout.t5;
        m.oldPassword = layout.t10;
    }
    return m;
}
ProfileChangeReplyMsg ToLayout(const ProfileChangeReply& m) {
    return IntLayout<ProfileChangeReplyMsg>(0, m.result);
}
ProfileChangeReply FromLayout(const ProfileChangeReplyMsg& layout) { return {layout.value}; }

RechargeRequestMsg ToLayout(const Recharge& m) {
    auto layout = ServiceRequest<RechargeRequestMsg>(m.userNumber);
    S(layout, 1) = m.cardNumber;
    S(layout, 2) = m.userName;
    S(layout, 4) = m.cardPassword;
    I(layout, 4) = m.creditedUser;
    // i12 is cleared after ServiceRequest, and FromLayout does not read it. Only texts 1, 2 and 4
    // and int 4 carry the recharge.
    I(layout, 12) = 0;
    return layout;
}
Recharge FromLayout(const RechargeRequestMsg& layout) {
    return {layout.userNumber, S(layout, 1), S(layout, 2), S(layout, 4), I(layout, 4)};
}

RechargeReplyMsg ToRechargeReply(const ResultText& m) {
    return ResultTextLayout<RechargeReplyMsg>(m);
}
TransferReplyMsg ToTransferReply(const ResultText& m) {
    return ResultTextLayout<TransferReplyMsg>(m);
}
ServiceLoginReplyMsg ToServiceLoginReply(const ResultText& m) {
    return ResultTextLayout<ServiceLoginReplyMsg>(m);
}
ResultText FromLayout(const TwoIntTextBody& layout) { return {layout.first, layout.text}; }

TransferSetupRequestMsg ToTransferSetup(const SetupRequest& m) {
    return SetupLayout<TransferSetupRequestMsg>(m);
}
SafeBoxSetupRequestMsg ToSafeBoxSetup(const SetupRequest& m) {
    return SetupLayout<SafeBoxSetupRequestMsg>(m);
}
// One reader serves both set-up requests: the operation from the seventh int, then the two
// passwords in order.
SetupRequest FromLayout(const SevenIntTwoTextBody& layout) {
    return {layout.userNumber, layout.ints[6], layout.first, layout.second};
}
TransferSetupReplyMsg ToTransferSetupReply(const SetupReply& m) {
    return SetupReplyLayout<TransferSetupReplyMsg>(m);
}
SafeBoxSetupReplyMsg ToSafeBoxSetupReply(const SetupReply& m) {
    return SetupReplyLayout<SafeBoxSetupReplyMsg>(m);
}
// Reads the same two slots SetupReplyLayout writes: the first int as the operation and the fifth
// as the result.
SetupReply FromSetupReply(const FiveIntTextBody& layout) {
    return {layout.ints[0], layout.ints[4]};
}

TransferRequestMsg ToLayout(const Transfer& m) {
    auto layout = ServiceRequest<TransferRequestMsg>(m.userNumber);
    S(layout, 1) = m.receiver;
    S(layout, 2) = m.userName;
    S(layout, 3) = m.transferPassword;
    // With kByNumber (0), S1 holds the receiver's number as text; with kByName (1), it holds the
    // name.
    I(layout, 7) = m.amount;
    I(layout, 12) = m.receiverKind;
    return layout;
}
Transfer FromLayout(const TransferRequestMsg& layout) {
    return {layout.userNumber, S(layout, 1), S(layout, 2),
            S(layout, 3),      I(layout, 7), I(layout, 12)};
}
TransferLimitMsg ToLayout(const TransferLimit& m) {
    return IntLayout<TransferLimitMsg>(0, m.largestAmount);
}
TransferLimit FromLayout(const TransferLimitMsg& layout) { return {layout.value}; }

SafeBoxMoveRequestMsg ToLayout(const SafeBoxMove& m) {
    auto layout = ServiceRequest<SafeBoxMoveRequestMsg>(m.userNumber);
    S(layout, 2) = m.userName;
    S(layout, 3) = m.safeBoxPassword;
    I(layout, 7) = m.amount;
    // 1 deposits into the safe box and -1 withdraws. The same amount slot, int 7, serves both.
    I(layout, 12) = m.direction;
    return layout;
}
SafeBoxMove FromLayout(const SafeBoxMoveRequestMsg& layout) {
    return {layout.userNumber, S(layout, 2), S(layout, 3), I(layout, 7), I(layout, 12)};
}
SafeBoxMoveReplyMsg ToLayout(const SafeBoxMoveReply& m) {
    return IntLayout<SafeBoxMoveReplyMsg>(0, m.result);
}
SafeBoxMoveReply FromLayout(const SafeBoxMoveReplyMsg& layout) { return {layout.value}; }

StatisticsRequestMsg ToLayout(const StatisticsRequest& m) {
    // The value carries kStatisticsAsk (1), the only content besides the sender's number.
    return IntLayout<StatisticsRequestMsg>(m.userNumber, kStatisticsAsk);
}
StatisticsReplyMsg ToLayout(const Statistics& m) {
    StatisticsReplyMsg layout;
    // The leading int stays 0, and the entries are copied across whole.
    layout.entries = m.games;
    return layout;
}
Statistics FromLayout(const StatisticsReplyMsg& layout) { return {layout.entries}; }

ResetRequestMsg ToLayout(const Reset& m) {
    ResetRequestMsg layout;
    layout.userNumber = m.userNumber;
    layout.ints[0] = m.game;
    layout.ints[1] = m.currentValue;
    layout.ints[2] = m.memberTier;
    // ints[3] is left at its default. Resetting escapes, for example, sends 3 in ints[4].
    layout.ints[4] = m.kind;
    return layout;
}
Reset FromLayout(const ResetRequestMsg& layout) {
    return {layout.userNumber, layout.ints[0], layout.ints[1], layout.ints[2], layout.ints[4]};
}
ResetReplyMsg ToLayout(const ResetReply& m) {
    ResetReplyMsg layout;
    layout.ints[0] = m.game;
    // The game and the kind sit where the request had them; the result takes the slot that carried
    // the current value.
    layout.ints[1] = m.result;
    layout.ints[4] = m.kind;
    return layout;
}
ResetReply FromLayout(const ResetReplyMsg& layout) {
    return {layout.ints[0], layout.ints[1], layout.ints[4]};
}

AllItemsRequestMsg ToAllItemsRequest(const ItemsRequest& m) {
    // Besides the type code, the two item requests differ in the value: 1 asks for the whole shop
    // and 0 for the user's own items.
    return IntLayout<AllItemsRequestMsg>(m.userNumber, kAllItemsAsk);
}
OwnItemsRequestMsg ToOwnItemsRequest(const ItemsRequest& m) {
    return IntLayout<OwnItemsRequestMsg>(m.userNumber, kOwnItemsAsk);
}
AllItemsReplyMsg ToLayout(const AllItems& m) {
    AllItemsReplyMsg layout;
    for (const ShopItem& item : m.items) {
        // Price and number go into the two ints, and name and use into the two texts. FromLayout
        // maps them back by the same positions.
        layout.entries.push_back({item.price, item.number, item.name, item.use});
    }
    return layout;
}
AllItems FromLayout(const AllItemsReplyMsg& layout) {
    AllItems m;
    for (const TwoIntTwoTextEntry& e : layout.entries) {
        m.items.push_back({e.first, e.second, e.textA, e.textB});
    }
    return m;
}
OwnItemsReplyMsg ToLayout(const OwnItems& m) {
    OwnItemsReplyMsg layout;
    layout.entries = m.items;
    return layout;
}
OwnItems FromLayout(const OwnItemsReplyMsg& layout) { return {layout.entries}; }
ItemResultMsg ToLayout(const ItemResult& m) { return IntLayout<ItemResultMsg>(0, m.result); }
ItemResult FromLayout(const ItemResultMsg& layout) { return {layout.value}; }

// A choice outside blue..purple is refused first. A current tier of 0 or below joins any tier;
// otherwise only the same or a higher tier is offered, and purple gets nothing. For example: (0,
// 3) gives kJoin, (2, 2) gives kRenew, (2, 3) gives kUpgrade, and (3, 1) or (4, 4) give nullopt.
std::optional<int32_t> MembershipAction(int32_t current, int32_t chosen) {
    if (chosen < kBlue || chosen > kPurple) return std::nullopt;
    if (current <= kNoTier) return kJoin;
    if (current >= kPurple || chosen < current) return std::nullopt;
    return chosen == current ? kRenew : kUpgrade;
}

MembershipRequestMsg ToLayout(const Membership& m) {
    auto layout = ServiceRequest<MembershipRequestMsg>(m.userNumber);
    S(layout, 2) = m.userName;
    S(layout, 3) = m.loginPassword;
    I(layout, 2) = m.tier;
    I(layout, 7) = m.months;
    // Sent as 1 or 0 and read back as true only for exactly 1.
    I(layout, 11) = m.autoRenew ? 1 : 0;
    I(layout, 12) = m.action;
    return layout;
}
Membership FromLayout(const MembershipRequestMsg& layout) {
    return {layout.userNumber, S(layout, 2),       S(layout, 3), I(layout, 2),
            I(layout, 7),      I(layout, 11) == 1, I(layout, 12)};
}
MembershipReplyMsg ToLayout(const MembershipReply& m) {
    MembershipReplyMsg layout;
    // The reply uses other slots than the request. Success reads back as true only when int 1 is
    // exactly 1.
    I(layout, 1) = m.success ? 1 : 0;
    I(layout, 17) = m.tier;
    S(layout, 5) = m.expiry;
    return layout;
}
MembershipReply FromLayout(const MembershipReplyMsg& layout) {
    return {I(layout, 1) == 1, I(layout, 17), S(layout, 5)};
}

}  // namespace net::service
