/*
 * Keeps the joined members keyed by user number plus an index from room to user numbers, and
 * routes each request from a ChatConnection through the same order: find the member, check the
 * text, count the rate limit, charge when paid, then deliver. `members_` and `rooms_` are kept in
 * step: join adds to both, closed removes from both and drops a room left empty. Refusals go to
 * the sender alone through refuse, and deliver stamps each outgoing packet with the recipient's
 * own route slot.
 */
#include "centre/chat/chat_server.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "centre/chat/chat_connection.h"
#include "centre/chat/chat_rules.h"
#include "centre/core/connection.h"
#include "centre/core/listener.h"
#include "centre/core/log.h"
#include "centre/store/account_store.h"
#include "net/gbk.h"
#include "net/well_known_numbers.h"

namespace centre {
namespace chat = net::chat;
using chat_rules::CheckText;
using chat_rules::LineKind;

namespace {

std::optional<int32_t> ParseUserNumber(const std::string& text) {
    int32_t value = 0;
    // The whole text must parse as a positive number: "123abc", "0" and "-5" all give nullopt.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

std::string NameOf(const Account& account) {
    // The nickname when set, else the account name, turned into GBK for the wire.
    return net::Utf8ToGbk(account.nickname.empty() ? account.name : account.nickname);
}

}  // namespace

ChatServer::ChatServer(asio::io_context& loop, GameServers& games, Database& db,
                       ConnectionLimits* limits, ChatRates rates)
    : loop_(loop),
      games_(games),
      charges_(db),
      limits_(limits),
      roomLines_(rates.roomLines, rates.roomWindow, rates.clock),
      privateRequests_(rates.privateRequests, rates.otherWindow, rates.clock),
      paidLines_(rates.paidLines, rates.otherWindow, rates.clock) {}

ChatServer::~ChatServer() { stop(); }

void ChatServer::open(const std::string& address, int port) {
    listener_ = std::make_unique<Listener>(
        loop_, "chat", [this] { return std::make_unique<ChatConnection>(*this); });
    listener_->setIdleTimeout(idleTimeout_);
    listener_->setLimits(limits_);
    if (auto error = listener_->open(address, port))
        throw std::runtime_error("cannot listen for chat on " + address + ":" +
                                 std::to_string(port) + ": " + error.message());
}

// 0 until open has made a listener.
int ChatServer::port() const { return listener_ ? listener_->port() : 0; }

void ChatServer::stop() {
    if (listener_) listener_->stop();
}

bool ChatServer::join(Connection& connection, const chat::Join& request, uint8_t slot) {
    const RoomKey room{request.server, request.room};
    // The occupancy check comes first; the address check then ties the link to the client that
    // holds the user's game link.
    if (games_.occupancy().roomOf(request.userNumber) != room) return false;
    if (games_.roomHolderAddress(request.userNumber) != connection.peerHost()) return false;
    const auto account = games_.accounts().findByNumber(request.userNumber);
    if (!account) return false;
    Member joined{&connection, room, slot, NameOf(*account), account->memberTier};
    // A second join for the same user overwrites the entry rather than adding one, keeping one
    // link per user.
    auto [entry, added] = members_.try_emplace(request.userNumber, joined);
    if (!added) {
        // A newer link replaces the old one, which is closed.
        Connection* old = entry->second.link;
        // The old room is read before the entry is overwritten, and the old link is closed only
        // after the entry points at the new one, so closed() for the old link matches no member
        // and leaves the new join alone.
        rooms_[entry->second.room].erase(request.userNumber);
        entry->second = joined;
        old->close();
    }
    rooms_[room].insert(request.userNumber);
    return true;
}

void ChatServer::closed(Connection& connection) {
    // Linear scan by link pointer, stopping at the first match; a link that never joined matches
    // nothing and changes nothing.
    for (auto it = members_.begin(); it != members_.end(); ++it)
        if (it->second.link == &connection) {
            auto room = rooms_.find(it->second.room);
            if (room != rooms_.end()) {
                room->second.erase(it->first);
                // Empty rooms are erased so toRoom finds only rooms with someone in them.
                if (room->second.empty()) rooms_.erase(room);
            }
            members_.erase(it);
            return;
        }
}

void ChatServer::userLeft(int32_t userNumber) {
    auto found = members_.find(userNumber);
    if (found == members_.end()) return;
    // closed() runs from the link's close and forgets the member.
    found->second.link->close();
}

const ChatServer::Member* ChatServer::member(int32_t user) const {
    auto found = members_.find(user);
    return found == members_.end() ? nullptr : &found->second;
}

const ChatServer::Member* ChatServer::roommate(int32_t user, int32_t other) const {
    const Member* self = member(user);
    const Member* them = member(other);
    // Both users must be joined and in the same room; asking for oneself returns one's own entry.
    return self && them && self->room == them->room ? them : nullptr;
}

void ChatServer::deliver(const Member& to, net::Packet& message) {
    // The packet is changed per recipient, which is why it is passed non-const and the slot is set
    // just before each send.
    message.routeSlot = to.slot;
    to.link->send(message);
}

// A link that does not read its frames is closed while sending, which forgets its member:
// the recipients are listed before the first send.
void ChatServer::toRoom(RoomKey room, net::Packet& message) {
    auto found = rooms_.find(room);
    if (found == rooms_.end()) return;
    std::vector<Member> recipients;
    recipients.reserve(found->second.size());
    for (int32_t user : found->second)
        if (const Member* m = member(user)) recipients.push_back(*m);
    for (const Member& m : recipients) deliver(m, message);
}

void ChatServer::toEveryone(net::Packet& message) {
    std::vector<Member> recipients;
    recipients.reserve(members_.size());
    for (const auto& [user, m] : members_) recipients.push_back(m);
    for (const Member& m : recipients) deliver(m, message);
}

void ChatServer::refuse(int32_t user, std::string_view utf8Text) {
    const Member* m = member(user);
    if (!m) return;
    net::Msg1520 notice = chat::SystemNotice(net::Utf8ToGbk(utf8Text));
    deliver(*m, notice);
}

bool ChatServer::allow(RequestRateLimit& limit, int32_t user) {
    // Staff pass without being counted; everyone else is keyed by the user number as text.
    if (net::IsStaffNumber(user) || limit.allow(std::to_string(user))) return true;
    refuse(user, chat_rules::kTooFast);
    return false;
}

void ChatServer::roomLine(int32_t user, const chat::RoomLine& line) {
    const Member* m = member(user);
    // An empty room line is dropped with no notice, before any check or count.
    if (!m || line.text.empty()) return;
    if (auto refusal = CheckText(LineKind::kRoom, user, line.text)) return refuse(user, *refusal);
    // The limit counts only lines that passed the text check, so a refused over-long line uses up
    // none of the sender's room-line allowance.
    if (!allow(roomLines_, user)) return;
    // The server's own record names the sender and the room.
    chat::RoomLine relayed = line;
    relayed.sender = user;
    relayed.name = m->name;
    relayed.server = m->room.server;
    relayed.room = m->room.room;
    net::Msg1513 message = chat::ToRelayedLine(relayed);
    toRoom(m->room, message);
}

void ChatServer::loudspeaker(int32_t user, const chat::RoomLine& line) {
    const Member* m = member(user);
    if (!m) return;
    if (auto refusal = CheckText(LineKind::kLoudspeaker, user, line.text))
        return refuse(user, *refusal);
    // Counting before charging means a request over the limit pays nothing; the charge comes
    // before the broadcast so an unpaid line is never sent.
    if (!allow(paidLines_, user)) return;
    const ChatCharge paid =
        charges_.charge(user, kLoudspeakerItem, chat::kLoudspeakerPrice, "loudspeaker");
    if (!paid.paid) return refuse(user, chat_rules::LoudspeakerUnpaid(paid.silver));
    afterCharge(user, paid);
    net::Msg1518 message =
        chat::ToLayout(chat::Loudspeaker{m->name, line.text, line.colour & 0xFFFFFF});
    toEveryone(message);
}

std::optional<std::string> ChatServer::resolveReceiver(const std::string& gbk,
                                                       chat::ReceiverKind kind) {
    // By number: a joined member's name first, then the account store; either way the nickname is
    // returned.
    if (kind == chat::ReceiverKind::kByNumber) {
        const auto number = ParseUserNumber(gbk);
        if (!number) return std::nullopt;
        if (const Member* m = member(*number)) return m->name;
        const auto account = games_.accounts().findByNumber(*number);
        return account ? std::optional(NameOf(*account)) : std::nullopt;
    }
    // By name: an exact GBK match among joined members, else an account lookup by the UTF-8 name,
    // so the broadcast shows the nickname even when a login name was typed.
    for (const auto& [user, m] : members_)
        if (m.name == gbk) return m.name;
    const auto account = games_.accounts().findByName(net::GbkToUtf8(gbk));
    return account ? std::optional(NameOf(*account)) : std::nullopt;
}

void ChatServer::blessing(int32_t user, const chat::BlessingRequest& request) {
    const Member* m = member(user);
    if (!m) return;
    if (request.receiver.empty() && request.secondReceiver.empty())
        return refuse(user, chat_rules::kNoReceiver);
    const blessing::Blessing* chosen = blessings_.find(request.blessing);
    if (!chosen) return refuse(user, chat_rules::kUnknownBlessing);
    chat::Blessing broadcast;
    broadcast.senderName = m->name;
    broadcast.text = net::Utf8ToGbk(chosen->text);
    // Both receivers must exist; an empty one is left out.
    for (auto [given, shown] : {std::pair{&request.receiver, &broadcast.receiver},
                                std::pair{&request.secondReceiver, &broadcast.secondReceiver}}) {
        // The first unknown receiver refuses the whole blessing before any rate count or charge.
        if (given->empty()) continue;
        const auto name = resolveReceiver(*given, request.kind);
        if (!name) return refuse(user, chat_rules::UnknownReceiver(net::GbkToUtf8(*given)));
        *shown = *name;
    }
    // When only the second receiver was given it moves into the first slot.
    if (broadcast.receiver.empty()) std::swap(broadcast.receiver, broadcast.secondReceiver);
    if (!allow(paidLines_, user)) return;
    const ChatCharge paid =
        charges_.charge(user, kBlessingCardItem, chat::kBlessingPrice, "blessing");
    if (!paid.paid) return refuse(user, chat_rules::BlessingUnpaid(paid.silver));
    afterCharge(user, paid);
    net::Msg1520 message = chat::ToLayout(broadcast);
    toEveryone(message);
}

void ChatServer::afterCharge(int32_t user, const ChatCharge& charge) {
    LogInfo("chat: user " + std::to_string(user) + " paid a line with " +
            (charge.usedItem ? std::string("an item")
                             : "silver, now " + std::to_string(charge.silver)));
    // A line paid with an item leaves the wallet unchanged, so the halls are not told.
    if (!charge.usedItem) games_.notifySilver(user, charge.silver);
}

void ChatServer::call(int32_t user, const chat::Call& request) {
    const Member* called = roommate(user, request.called);
    // An absent or non-joined partner is refused before the rate limit, so it uses up nothing;
    // once roommate succeeds, `self` below is surely joined.
    if (!called) return refuse(user, chat_rules::kPartnerAbsent);
    if (!allow(privateRequests_, user)) return;
    const Member* self = member(user);
    chat::Call line{user, request.called, self->room.server, self->room.room, self->name, "你"};
    net::Msg1510 message = chat::ToCallLine(line);
    deliver(*called, message);
}

void ChatServer::whisper(int32_t user, const chat::Whisper& request) {
    const Member* self = member(user);
    // An empty whisper is dropped with no notice.
    if (!self || request.text.empty()) return;
    if (auto refusal = CheckText(LineKind::kWhisper, user, request.text))
        return refuse(user, *refusal);
    const Member* partner = roommate(user, request.partner);
    if (!partner) return refuse(user, chat_rules::kPartnerAbsent);
    if (!allow(privateRequests_, user)) return;
    chat::Whisper line{
        user,       request.partner, self->room.server, self->room.room, self->memberLevel,
        self->name, request.text};
    net::Msg1511 message = chat::ToWhisperLine(line);
    deliver(*partner, message);
    // The sender gets the same line as an echo; whispering to oneself sends it once.
    if (partner != self) deliver(*self, message);
}

void ChatServer::invite(int32_t user, const chat::Invitation& request) {
    const Member* invited = roommate(user, request.invited);
    if (!invited) return refuse(user, chat_rules::kPartnerAbsent);
    if (!allow(privateRequests_, user)) return;
    const Member* self = member(user);
    chat::Invitation line{user,          request.invited, self->room.server, self->room.room,
                          request.table, self->name,      invited->name};
    net::Msg1512 message = chat::ToInvitationLine(line);
    // Only the invited user receives it; the inviter gets no echo.
    deliver(*invited, message);
}

void ChatServer::staffAnnouncement(int32_t user, const net::Packet& received) {
    // Only staff numbers are heard, and the line's sender must be the same user, so a staff member
    // cannot announce in another's name.
    if (!net::IsStaffNumber(user)) return;
    const auto layout = net::UnpackAs<net::Msg40>(received);
    if (!layout) return;
    const chat::RoomLine line = chat::RoomLineFrom(*layout);
    if (line.sender != user || !line.text.starts_with(chat::kAnnouncementMark)) return;
    const auto account = games_.accounts().findByNumber(user);
    // The account's nickname is preferred; the name in the message is used only when no account is
    // found.
    chat::ServerNotice notice{account ? NameOf(*account) : line.name,
                              line.text.substr(chat::kAnnouncementMark.size())};
    // A text that is only the mark sends nothing.
    if (notice.text.empty()) return;
    net::Msg1516 message = chat::ToLayout(notice);
    toEveryone(message);
    LogInfo("chat: staff " + std::to_string(user) + " announces " +
            EscapeForLog(net::GbkToUtf8(notice.text)));
}

}  // namespace centre
