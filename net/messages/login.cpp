/*
 * Translates the hall's login exchange between named values and wire layouts. ToLayout builds a
 * LoginRequest or LoginReply for sending, FromLayout reads a received body back, and ReadReply
 * unpacks a packet before handing it to FromLayout. Compound texts are joined with '#' by the
 * Compose functions and parted again by the Split functions. The reply's ToLayout and FromLayout
 * use these for the service address, the contact details and the clan.
 */
#include "net/messages/login.h"

#include "net/text_fields.h"

namespace net::login {

LoginRequest ToLayout(const Request& request) {
    LoginRequest layout;
    layout.userNumber = request.userNumber;
    layout.clientKind = request.clientKind;
    layout.accountName = request.accountName;
    layout.password = request.password;
    // The flag travels as a byte. FromLayout counts only exactly 1 as set, so any other byte reads
    // false.
    layout.lockToMachine = request.lockToMachine ? 1 : 0;
    layout.machineAddresses = request.machineAddresses;
    return layout;
}

Request FromLayout(const HallAuthBody& layout) {
    Request request;
    request.userNumber = layout.userNumber;
    request.clientKind = layout.clientKind;
    request.accountName = layout.accountName;
    request.password = layout.password;
    request.lockToMachine = layout.lockToMachine == 1;
    request.machineAddresses = layout.machineAddresses;
    return request;
}

std::string ComposeServiceAddress(const ServiceAddress& address) {
    return address.host + "#" + address.port;
}

ServiceAddress SplitServiceAddress(std::string_view text) {
    auto [host, port] = SplitAtLast(text, '#');
    return {std::move(host), std::move(port)};
}

std::string ComposeContactDetails(const ContactDetails& contact) {
    // The fields are joined in a fixed order: referrer 42, e-mail "a@b" and telephone "123" give
    // "42#a@b#123".
    return std::to_string(contact.referrer) + "#" + contact.email + "#" + contact.telephone;
}

ContactDetails SplitContactDetails(std::string_view text) {
    ContactDetails contact;
    // Parts come off from the right: the telephone first, then the remainder yields referrer and
    // e-mail. This undoes the join order of ComposeContactDetails.
    auto [rest, telephone] = SplitAtLast(text, '#');
    auto [referrer, email] = SplitAtLast(rest, '#');
    contact.referrer = LeadingInt(referrer);
    contact.email = std::move(email);
    contact.telephone = std::move(telephone);
    return contact;
}

LoginReply ToLayout(const Reply& reply) {
    LoginReply layout;
    layout.userNumber = reply.userNumber;
    layout.b2 = reply.result;
    layout.t5 = reply.notice;
    layout.t7 = ComposeServiceAddress(reply.service);
    // Without account values only the header, result, notice and service address are written, and
    // the account fields keep the layout's defaults.
    if (const AccountValues* a = reply.account ? &*reply.account : nullptr) {
        layout.t1 = a->accountName;
        layout.b1 = a->gender;
        layout.i1 = a->face;
        layout.t2 = a->clanName + "#" + a->clanPosition;
        // Numbers go out as decimal text, and FromLayout reads them back with LeadingInt.
        layout.t3 = std::to_string(a->memberTier);
        layout.t4 = std::to_string(a->silver);
        layout.t6 = std::to_string(a->gamesPlayed);
        layout.t8 = ComposeContactDetails(a->contact);
        layout.t9 = a->membershipExpiry;
        layout.t10 = a->nickname;
    }
    return layout;
}

Reply FromLayout(const UserRecordBody& layout) {
    Reply reply;
    reply.userNumber = layout.userNumber;
    reply.result = layout.b2;
    reply.notice = layout.t5;
    reply.service = SplitServiceAddress(layout.t7);
    AccountValues& a = reply.account.emplace();
    a.accountName = layout.t1;
    a.gender = layout.b1;
    a.face = layout.i1;
    // Undoes the name-and-position join made in ToLayout.
    auto [clan, position] = SplitAtLast(layout.t2, '#');
    a.clanName = std::move(clan);
    a.clanPosition = std::move(position);
    a.memberTier = LeadingInt(layout.t3);
    a.silver = LeadingInt(layout.t4);
    a.gamesPlayed = LeadingInt(layout.t6);
    a.contact = SplitContactDetails(layout.t8);
    a.membershipExpiry = layout.t9;
    a.nickname = layout.t10;
    return reply;
}

// UnpackAs yields nothing for a packet of another type or one that fails to unpack, and that
// becomes nullopt here.
std::optional<Reply> ReadReply(const Packet& received) {
    const auto layout = UnpackAs<LoginReply>(received);
    if (!layout) return std::nullopt;
    return FromLayout(*layout);
}

}  // namespace net::login
