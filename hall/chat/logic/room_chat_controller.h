#pragma once
// The room chat: the rules a typed line passes before it is sent (bytes, games played, pace,
// silent rooms, staff announcements), the chat link's join and reconnection after a loss, the
// lines the chat server sends (room lines, calls, notices, loudspeaker lines, blessings,
// private lines) and where they are shown, and the requests of the loudspeaker and blessing
// dialogs. One per hall; the chat pane and the room's private windows are its views.
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "common/logic/qt_packet_receiver.h"
#include "hall/chat/logic/chat_ports.h"
#include "hall/chat/logic/chat_rate_limit.h"
#include "hall/chat/logic/no_talk_list.h"
#include "hall/chat/logic/room_chat_sink.h"
#include "net/messages/chat.h"

namespace hall::chat {

struct RoomChatSettings {
    QString webBase;     // the centre's web server, no trailing '/'
    QString noTalkPath;  // NoTalk.ini in the installation folder
};

class RoomChatController : public QObject, public RoomChatSink {
    Q_OBJECT
  public:
    RoomChatController(ChatIdentity own, const ChatRoomContext& room, ChatLink& link,
                       ChatRateLimit& pace, ChatAlerts& alerts, RoomChatSettings settings,
                       QObject* parent = nullptr);

    // The views (not owned; either may be null while it does not exist).
    void setPane(ChatPaneView* pane) { pane_ = pane; }
    void setPrivateWindows(PrivateChatWindows* windows) { windows_ = windows; }
    // Chat-link messages chat does not show (invitations 1512, say) go here.
    void setOtherPackets(std::function<void(const net::Packet&)> other) {
        otherPackets_ = std::move(other);
    }
    // When the room page joins the room's chat itself (so that the chat server answers to the
    // room page's route slot), it joins here too: on entry chat then sends no join of its own,
    // and after a lost link chat asks the room page to join again.
    void setRoomJoiner(std::function<void(const RoomPlace&)> join) {
        roomJoiner_ = std::move(join);
    }
    // The room controller's context, once it exists (not owned).
    void setRoomContext(const ChatRoomContext& room) { room_ = &room; }
    // Where the chat server's replies to chat's requests are delivered.
    std::shared_ptr<net::PacketReceiver> receiver() const { return receiver_; }

    // ---- the pane ----
    // "发送" and "小喇叭" do nothing in match rooms and automatic seating.
    bool roomChatAllowed() const;
    void sendPressed();
    // The loudspeaker dialog ended with OK.
    void loudspeakerChosen(const QString& text, ColorRef colour);
    // The page "联系管理" opens.
    QString suggestionPage() const;
    QString buyLoudspeakerPage() const;
    // The send operation: the typed line (or, for the loudspeaker, the pending text).
    void sendTyped(bool loudspeaker);
    void sendRoomChat(const QString& text, bool loudspeaker, ColorRef colour);
    void sendBlessing(net::chat::ReceiverKind kind, const QString& receiver,
                      const QString& secondReceiver, int32_t blessingNumber);

    // ---- what the pane shows ----
    void showChatLine(const QString& name, const QString& text, LineKind kind, ColorRef argument);
    void showBlessing(const QString& sender, const QString& receiver, const QString& secondReceiver,
                      const QString& text);
    void showNotice(const QString& text);

    // ---- the chat link ----
    // The link was lost: the notice has been shown; the next typed line reconnects.
    void chatLinkLost();
    bool connectChat();
    void dropChat();
    // Joins the room's chat (1501): through the room page when it joins, else chat's own.
    void joinChat();

    // ---- private chat ----
    void sendWhisper(const QString& text, int32_t partnerNumber);
    NoTalkList& noTalk() { return noTalk_; }
    const ChatIdentity& own() const { return own_; }
    const ChatRoomContext& room() const { return *room_; }
    bool ownIsStaff() const;

    // The one handler of chat's packets; false for a type chat does not show.
    bool handlePacket(const net::Packet& packet);

    // RoomChatSink
    void roomEntered(const RoomPlace& place) override;
    void roomLeft() override;
    bool chatPacketArrived(const net::Packet& packet) override { return handlePacket(packet); }
    void invitationArrived(const QString& inviterName) override;
    void ownGameStarting() override;
    void openPrivateChat(const QString& partnerName) override;

    std::optional<RoomPlace> place() const { return place_; }

  private:
    void onRoomLine(const net::Packet& packet);
    void onCall(const net::Packet& packet);
    void onServerNotice(const net::Packet& packet);
    void onLoudspeaker(const net::Packet& packet);
    void onBlessing(const net::Packet& packet);
    void onWhisper(const net::Packet& packet);
    void show(const StyledLine& line);
    // Before a request on a lost chat link: connect again and join.
    void ensureChatLink();
    bool inMatchRoom() const;

    ChatIdentity own_;
    const ChatRoomContext* room_;
    ChatLink& link_;
    ChatRateLimit& pace_;
    ChatAlerts& alerts_;
    const RoomChatSettings settings_;
    NoTalkList noTalk_;
    ChatPaneView* pane_ = nullptr;
    PrivateChatWindows* windows_ = nullptr;
    std::function<void(const net::Packet&)> otherPackets_;
    std::function<void(const RoomPlace&)> roomJoiner_;
    std::optional<RoomPlace> place_;
    QString pendingLoudspeaker_;
    ColorRef loudspeakerColour_ = kWhite;
    std::shared_ptr<common::QtPacketReceiver> receiver_;
};

}  // namespace hall::chat
