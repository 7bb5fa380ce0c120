/*
 * Converts the account operations' plain structs to and from wire messages. Most requests carry a
 * GeneralBody filled through the numbered accessors S and I: WithContext writes the shared
 * context, and WithPassword and the per-request builders add their own slots. Each FromLayout or
 * ...Of reader reads back the same slots its builder writes, so a builder and its reader must
 * change together.
 */
#include "net/messages/account.h"

#include "net/messages/numbered_fields.h"

namespace net::account {
namespace {

using fields::I;
using fields::S;

template <class M>
M WithContext(const AccountContext& c) {
    M layout;
    // ContextFrom takes userNumber from this member, not from I(layout, 1), although both are set
    // to the same value here.
    layout.userNumber = c.userNumber;
    S(layout, 2) = c.accountName;
    I(layout, 1) = c.userNumber;
    I(layout, 2) = c.game;
    I(layout, 3) = c.server;
    I(layout, 4) = c.room;
    I(layout, 12) = 0;
    I(layout, 13) = c.gender;
    return layout;
}

template <class M>
M WithPassword(const AccountContext& c, const std::string& password) {
    M layout = WithContext<M>(c);
    // The game goes into slot 7 as well as slot 2; GameOf reads it back from slot 7.
    I(layout, 7) = c.game;
    S(layout, 4) = password;
    return layout;
}

}  // namespace

AccountContext ContextFrom(const GeneralBody& l) {
    return {l.userNumber, S(l, 2), I(l, 2), I(l, 3), I(l, 4), I(l, 13)};
}

Msg111 SilverQuery(const AccountContext& c) { return WithContext<Msg111>(c); }
Msg115 PointsQuery(const AccountContext& c, const std::string& pw) {
    return WithPassword<Msg115>(c, pw);
}
Msg117 PointsExchange(const AccountContext& c, const std::string& pw) {
    return WithPassword<Msg117>(c, pw);
}
std::string PasswordOf(const GeneralBody& l) { return S(l, 4); }
int32_t GameOf(const GeneralBody& l) { return I(l, 7); }

Msg116 ToLayout(const GamePoints& p) {
    Msg116 layout;
    layout.userNumber = p.userNumber;
    layout.ints[0] = p.userNumber;
    layout.ints[2] = p.obtainable;
    layout.ints[8] = p.points;
    return layout;
}
// Reads back the three slots ToLayout writes; the other six of the nine ints are ignored.
GamePoints FromLayout116(const TwoTextNineIntBody& l) { return {l.ints[0], l.ints[8], l.ints[2]}; }

Msg118 ExchangeResult(bool done) {
    Msg118 layout;
    layout.value = done ? 1 : 0;
    return layout;
}

Msg113 ToLayout(const Transfer& t) {
    Msg113 layout = WithContext<Msg113>(t.context);
    S(layout, 1) = t.receiver;
    S(layout, 4) = t.password;
    I(layout, 7) = t.amount;
    return layout;
}
Transfer FromLayout113(const GeneralBody& l) { return {ContextFrom(l), S(l, 1), S(l, 4), I(l, 7)}; }

Msg114 ToLayout(const TransferReply& r) {
    Msg114 layout;
    layout.first = r.done ? 1 : 0;
    layout.text = r.text;
    return layout;
}
// Only 1 counts as done; 0, 2 or any other value reads as false.
TransferReply FromLayout114(const TwoIntTextBody& l) { return {l.first == 1, l.text}; }

ChangeInfoRequest ToChangeInfo(const ProfileChange& change) {
    ChangeInfoRequest layout;
    static_cast<UserRecordBody&>(layout) = service::ToLayout(change);
    // The slice assignment above copies every UserRecordBody member from the service layout, the
    // header type included, so the type is set back to 103 here.
    layout.type = ChangeInfoRequest::kType;
    return layout;
}
ProfileChange ProfileChangeFrom(const UserRecordBody& layout) {
    service::ProfileChangeRequestMsg copy;
    // Copies the UserRecordBody part into the service message type that service::FromLayout takes.
    static_cast<UserRecordBody&>(copy) = layout;
    return service::FromLayout(copy);
}

ChangeInfoReply InfoResult(int32_t result) {
    ChangeInfoReply layout;
    layout.value = result;
    return layout;
}
Msg120 PasswordResult(bool done) {
    Msg120 layout;
    layout.value = done ? 1 : 0;
    return layout;
}

RechargeCardRequest ToLayout(const CardRecharge& r) {
    RechargeCardRequest layout = WithContext<RechargeCardRequest>(r.context);
    S(layout, 1) = r.cardNumber;
    S(layout, 4) = r.cardPassword;
    return layout;
}
CardRecharge FromLayout107(const GeneralBody& l) { return {ContextFrom(l), S(l, 1), S(l, 4)}; }

Msg108 ToLayout(const CardRechargeReply& r) {
    Msg108 layout;
    layout.first = r.status;
    layout.text = r.text;
    return layout;
}
CardRechargeReply FromLayout108(const TwoIntTextBody& l) { return {l.first, l.text}; }

}  // namespace net::account
