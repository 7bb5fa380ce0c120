/*
 * Implements the room chat. A typed line passes local checks in sendTyped (empty input, GBK byte
 * length, games played), then sendRoomChat checks the room, match-room silence, the staff
 * announcement path and the pace before anything goes out through ChatLink. Packets from the chat
 * link arrive either through receiver_ or through chatPacketArrived; handlePacket sends each by
 * type to an on* handler, which filters and shows it in the pane or a private window. place_ is
 * set by roomEntered and cleared by roomLeft, and it gates every request. pane_ and windows_ may
 * be null, and each use checks them first.
 */
#include "hall/chat/logic/room_chat_controller.h"

#include <QDateTime>
#include <QLocale>

#include "hall/chat/logic/chat_texts.h"
#include "hall/chat/logic/private_chat_controller.h"
#include "hall/room/logic/room_model.h"
#include "net/well_known_numbers.h"
#include "platform/gbk_text.h"

namespace hall::chat {

namespace {

// The limit is counted in GBK bytes through GbkByteCount, so a line of two-byte GBK characters
// reaches it at half as many characters as plain ASCII.
constexpr int kRoomLineMaxBytes = static_cast<int>(net::chat::kRoomLineMaxBytes);
// Compared with room_->ownGamesPlayed() in sendTyped; staff skip this check.
constexpr int32_t kGamesBeforeSpeaking = 20;

// Decodes the GBK byte strings that the chat packets carry.
QString Text(const std::string& gbk) { return FromGbk(gbk); }

}  // namespace

RoomChatController::RoomChatController(ChatIdentity own, const ChatRoomContext& room,
                                       ChatLink& link, ChatRateLimit& pace, ChatAlerts& alerts,
                                       RoomChatSettings settings, QObject* parent)
    : QObject(parent),
      own_(std::move(own)),
      room_(&room),
      link_(link),
      pace_(pace),
      alerts_(alerts),
      settings_(std::move(settings)),
      noTalk_(settings_.noTalkPath, own_.name) {
    // Packets delivered to receiver_ go to handlePacket first. A type it does not take goes to
    // otherPackets_ when one is set, and is dropped otherwise.
    receiver_ = std::make_shared<common::QtPacketReceiver>(
        this, [this](std::unique_ptr<net::Packet> packet) {
            if (!handlePacket(*packet) && otherPackets_) otherPackets_(*packet);
        });
}

bool RoomChatController::ownIsStaff() const { return net::IsStaffNumber(own_.number); }

// False while in no room, so the incoming-packet filters that use it let everything through in the
// lobby.
bool RoomChatController::inMatchRoom() const { return place_ && room::IsMatchKind(place_->kind); }

// Allowed when there is no room: sendTyped then only echoes the line locally.
bool RoomChatController::roomChatAllowed() const {
    return !(place_ && room::IsServerSeatedKind(place_->kind));
}

QString RoomChatController::suggestionPage() const {
    return settings_.webBase + texts::kSuggestionPath;
}

QString RoomChatController::buyLoudspeakerPage() const {
    return settings_.webBase + texts::kBuyLoudspeakerPath;
}

void RoomChatController::sendPressed() {
    if (roomChatAllowed()) sendTyped(false);
}

// The text and colour are stored even when the text is empty; an empty text sends nothing.
void RoomChatController::loudspeakerChosen(const QString& text, ColorRef colour) {
    if (!roomChatAllowed()) return;
    pendingLoudspeaker_ = text;
    loudspeakerColour_ = colour;
    if (!text.isEmpty()) sendTyped(true);
}

// The loudspeaker path skips the byte and games checks, so only sendRoomChat's rules apply to it.
// Both paths need the pane to exist.
void RoomChatController::sendTyped(bool loudspeaker) {
    if (!pane_) return;
    if (loudspeaker) {
        if (!pendingLoudspeaker_.isEmpty())
            sendRoomChat(pendingLoudspeaker_, true, loudspeakerColour_);
        return;
    }
    const QString text = pane_->inputText();
    if (text.isEmpty()) return;
    const bool staff = ownIsStaff();
    // The byte check comes before the games check. A non-staff user with 5 games who types an
    // overlong line sees only the too-long message.
    if (GbkByteCount(text) > kRoomLineMaxBytes && !staff) {
        show(ColouredLine(texts::kRoomLineTooLong, kRed));
        return;  // the input keeps its text
    }
    if (room_->ownGamesPlayed() < kGamesBeforeSpeaking && !staff) {
        show({{texts::kHintMark, kRed, kLineTwips}, {texts::kTwentyGames, kRed, kLineTwips}});
        return;
    }
    if (!place_) {
        show(ColouredLine(texts::kYouSaid + text, kBlack));  // in no room: only echoed
    } else {
        sendRoomChat(text, false, kOwnChatColour);
    }
    // Reached whenever the line passed the local checks, so the input is cleared even if
    // sendRoomChat then dropped the line (no room, match room, pace, not logged in).
    pane_->clearInput();
}

void RoomChatController::sendRoomChat(const QString& text, bool loudspeaker, ColorRef colour) {
    if (!place_) return;
    const bool staff = ownIsStaff();
    // Staff may speak in match rooms; everyone else's lines are dropped here, before any
    // reconnection is tried.
    if (room::IsMatchKind(place_->kind) && !staff) return;  // silent rooms: no feedback
    // Runs before the packet is built, so a lost link is reconnected and joined before this line
    // is queued behind the join.
    ensureChatLink();

    net::chat::RoomLine line;
    line.sender = own_.number;
    line.name = ToGbk(own_.name);
    line.text = ToGbk(text);
    line.game = place_->game;
    line.colour = static_cast<int32_t>(colour);
    line.server = place_->server;
    line.room = place_->room;

    // Only staff lines starting with the announcement mark take this branch. They send two
    // packets, the announcement and an ordinary room line, and never consult the pace.
    if (staff && text.startsWith(QLatin1String(net::chat::kAnnouncementMark.data(),
                                               net::chat::kAnnouncementMark.size()))) {
        // Announced on the game server and said in the room; never paced.
        if (!link_.loggedIn()) return;
        auto announcement = net::chat::ToStaffAnnouncement(line);
        link_.send(announcement);
        auto said = net::chat::ToRoomLine(line);
        link_.send(said);
        return;
    }
    // The limiter is asked only after the announcement branch and receives the staff flag. On
    // refusal the line is lost, and the user is told when a pane exists.
    if (!pace_.pass(staff)) {
        if (pane_) pane_->showInformation(texts::kTooFast);
        return;
    }
    if (!link_.loggedIn()) return;
    if (loudspeaker) {
        auto request = net::chat::ToLoudspeakerRequest(line);
        link_.send(request);
    } else {
        auto request = net::chat::ToRoomLine(line);
        link_.send(request);
    }
}

// Blessings are neither paced nor limited by room kind or staff status; they need only a room and
// a logged-in link.
void RoomChatController::sendBlessing(net::chat::ReceiverKind kind, const QString& receiver,
                                      const QString& secondReceiver, int32_t blessingNumber) {
    if (!place_) return;
    ensureChatLink();
    if (!link_.loggedIn()) return;
    net::chat::BlessingRequest request;
    request.sender = own_.number;
    request.senderName = ToGbk(own_.name);
    request.receiver = ToGbk(receiver);
    request.secondReceiver = ToGbk(secondReceiver);
    request.game = place_->game;
    request.blessing = blessingNumber;
    request.server = place_->server;
    request.room = place_->room;
    request.kind = kind;
    auto layout = net::chat::ToLayout(request);
    link_.send(layout);
}

// Unlike room lines, a whisper neither reconnects the chat link nor consults the pace.
void RoomChatController::sendWhisper(const QString& text, int32_t partnerNumber) {
    if (!place_ || room::IsServerSeatedKind(place_->kind) || text.isEmpty()) return;
    if (!link_.loggedIn()) return;
    net::chat::Whisper whisper;
    whisper.sender = own_.number;
    whisper.partner = partnerNumber;
    whisper.server = place_->server;
    whisper.room = place_->room;
    whisper.memberLevel = own_.memberLevel;
    whisper.text = ToGbk(text);
    auto request = net::chat::ToWhisperRequest(whisper);
    link_.send(request);  // shown when the server echoes it
}

void RoomChatController::showChatLine(const QString& name, const QString& text, LineKind kind,
                                      ColorRef argument) {
    show(PaneLine(name, text, kind, argument));
}

void RoomChatController::showBlessing(const QString& sender, const QString& receiver,
                                      const QString& secondReceiver, const QString& text) {
    show(BlessingLine(sender, receiver, secondReceiver, text));
}

void RoomChatController::showNotice(const QString& text) { show(NoticeLine(text)); }

// With no pane, every shown line is dropped.
void RoomChatController::show(const StyledLine& line) {
    if (pane_) pane_->appendLine(line);
}

// Only drops the link; reconnection waits for ensureChatLink on the next outgoing request.
void RoomChatController::chatLinkLost() { dropChat(); }

bool RoomChatController::connectChat() { return link_.connectChat(); }

void RoomChatController::dropChat() { link_.dropChat(); }

void RoomChatController::joinChat() {
    if (!place_) return;
    // When the room page joins, the whole join is left to it, including any login check.
    if (roomJoiner_) return roomJoiner_(*place_);
    if (!link_.loggedIn()) return;
    net::chat::Join join;
    join.userNumber = own_.number;
    join.gender = own_.gender;
    join.server = place_->server;
    join.room = place_->room;
    join.face = own_.face;
    join.name = ToGbk(own_.name);
    join.password = ToGbk(own_.password);
    auto request = net::chat::ToLayout(join);
    link_.send(request);
}

void RoomChatController::ensureChatLink() {
    if (link_.chatLinkUp()) return;
    // The join is queued ahead of the line on the same link, so it reaches the server first.
    if (connectChat()) joinChat();
}

void RoomChatController::roomEntered(const RoomPlace& place) {
    place_ = place;
    // Storing place_ first matters, because joinChat reads it.
    if (!roomJoiner_) joinChat();  // the room page has joined already
}

// With place_ empty, sendTyped echoes locally, and sendRoomChat, sendBlessing, sendWhisper and
// joinChat all return early.
void RoomChatController::roomLeft() { place_.reset(); }

void RoomChatController::invitationArrived(const QString& inviterName) {
    alerts_.chime();
    alerts_.notify(texts::kNotifyInvitationTitle, texts::kNotifyInvitation.arg(inviterName));
}

void RoomChatController::ownGameStarting() {
    alerts_.notify(texts::kNotifyGameTitle, texts::kNotifyGame);
}

void RoomChatController::openPrivateChat(const QString& partnerName) {
    if (!windows_ || partnerName.isEmpty()) return;
    PrivateChatController* window = windows_->find(partnerName);
    // A window is looked up by partner name; create may still return null, and then nothing is
    // shown.
    if (!window) window = windows_->create(partnerName);
    if (window) windows_->show(*window);
}

// Returns true for these six types even when the handler drops the packet (unpack failure or
// filtering), so otherPackets_ never receives them.
bool RoomChatController::handlePacket(const net::Packet& packet) {
    switch (packet.type) {
        case net::msg::kMsg1513:
            onRoomLine(packet);
            return true;
        case net::msg::kMsg1510:
            onCall(packet);
            return true;
        case net::msg::kMsg1516:
            onServerNotice(packet);
            return true;
        case net::msg::kMsg1518:
            onLoudspeaker(packet);
            return true;
        case net::msg::kMsg1520:
            onBlessing(packet);
            return true;
        case net::msg::kMsg1511:
            onWhisper(packet);
            return true;
        default:
            return false;
    }
}

void RoomChatController::onRoomLine(const net::Packet& packet) {
    const auto layout = net::UnpackAs<net::Msg1513>(packet);
    if (!layout) return;
    const net::chat::RoomLine line = net::chat::RoomLineFrom(*layout);
    const bool staff = ownIsStaff();
    // Black-listed senders are hidden from ordinary users, but staff still see them.
    if (room_->blackListed(line.sender) && !staff) return;
    QString name = Text(line.name);
    // For example, a line from "abc" with sender 123 shows to staff under the name "<local short
    // date-time>: abc(123)".
    if (staff) {
        // Staff see when and by whom each line was said.
        name = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat) +
               QStringLiteral(": ") + name + u'(' + QString::number(line.sender) + u')';
    }
    // The style follows the sender's number, not the reader's.
    showChatLine(name, Text(line.text),
                 SpeaksAsStaff(line.sender) ? LineKind::kStaff : LineKind::kChat, 0);
}

void RoomChatController::onCall(const net::Packet& packet) {
    // In match rooms a call gives neither sound nor line.
    if (inMatchRoom()) return;
    const auto layout = net::UnpackAs<net::Msg1510>(packet);
    if (!layout) return;
    const net::chat::Call call = net::chat::CallFrom(*layout);
    // A call from anyone else chimes even in automatic-seating rooms, where the next check then
    // hides the line.
    if (call.caller != own_.number) alerts_.chime();
    if (!roomChatAllowed()) return;
    showChatLine(Text(call.callerName), Text(call.text), LineKind::kCall, 0);
}

void RoomChatController::onServerNotice(const net::Packet& packet) {
    const auto layout = net::UnpackAs<net::Msg1516>(packet);
    if (!layout) return;
    const net::chat::ServerNotice notice = net::chat::ServerNoticeFrom(*layout);
    showChatLine(Text(notice.name), Text(notice.text), LineKind::kServer, 0);
}

void RoomChatController::onLoudspeaker(const net::Packet& packet) {
    const auto layout = net::UnpackAs<net::Msg1518>(packet);
    if (!layout) return;
    const net::chat::Loudspeaker line = net::chat::LoudspeakerFrom(*layout);
    // Only the low 24 bits are kept, so 0x12FF0000 becomes 0xFF0000, blue in COLORREF order.
    showChatLine(Text(line.name), Text(line.text), LineKind::kLoudspeaker,
                 static_cast<ColorRef>(line.colour) & 0xFFFFFF);
}

void RoomChatController::onBlessing(const net::Packet& packet) {
    const auto layout = net::UnpackAs<net::Msg1520>(packet);
    if (!layout) return;
    const net::chat::Blessing blessing = net::chat::BlessingFrom(*layout);
    // A packet not flagged as a blessing is shown as a nameless system line with only its text.
    if (blessing.isBlessing) {
        showBlessing(Text(blessing.senderName), Text(blessing.receiver),
                     Text(blessing.secondReceiver), Text(blessing.text));
    } else {
        showChatLine(QString(), Text(blessing.text), LineKind::kSystem, 0);
    }
}

void RoomChatController::onWhisper(const net::Packet& packet) {
    if (inMatchRoom()) return;
    const auto layout = net::UnpackAs<net::Msg1511>(packet);
    if (!layout) return;
    const net::chat::Whisper whisper = net::chat::WhisperFrom(*layout);
    const QString senderName = Text(whisper.senderName);
    // The NoTalk list is checked by the number the room maps from the sender's name, and the black
    // list by the packet's sender number; either match drops the line silently.
    if (noTalk_.blocked(room_->numberOfName(senderName))) return;
    if (room_->blackListed(whisper.sender)) return;
    const bool fromOther = whisper.sender != own_.number;
    if (fromOther) alerts_.chime();
    const QString text = Text(whisper.text);
    // The server names the sender by nickname, which need not be the own account name: the
    // echo is told by its sender number.
    if (fromOther) {
        if (fromOther) alerts_.notify(texts::kNotifyPrivateTitle.arg(senderName), text);
        if (!windows_) return;
        // Windows are keyed by the sender's name, so a whisper opens a window for its sender when
        // none exists yet.
        PrivateChatController* window = windows_->find(senderName);
        if (!window) window = windows_->create(senderName);
        if (window) window->showChatLine(senderName, text, LineKind::kWhisper, whisper.memberLevel);
        return;
    }
    // The echo of an own line shows where the user is typing, if that is a private window.
    if (!windows_) return;
    // With no active private window, the echo of an own line is not shown anywhere.
    if (PrivateChatController* active = windows_->activeWindow())
        active->showChatLine(senderName, text, LineKind::kWhisper, own_.memberLevel);
}

}  // namespace hall::chat
