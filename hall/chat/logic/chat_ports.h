#pragma once
// The seams of chat: what it reads about the own user and the room (ChatRoomContext), the chat
// link it sends on (ChatLink), the views it tells what to show (ChatPaneView, PrivateChatView,
// PrivateChatWindows) and the alerts (ChatAlerts). QtCore only.
#include <QString>
#include <cstdint>

#include "hall/chat/logic/chat_lines.h"
#include "net/packet.h"

namespace hall::chat {

// The own user as the login gave it.
struct ChatIdentity {
    int32_t number = 0;
    QString name;      // the account name, as the other users see it
    QString password;  // as typed at login: the chat server's join carries it
    int32_t gender = 0;
    int32_t face = 0;
    int32_t memberLevel = 0;  // VIP tier 0 to 4
};

// What chat reads about the room the user is in.
class ChatRoomContext {
  public:
    virtual ~ChatRoomContext() = default;
    // The own wins + losses + draws in this room.
    virtual int32_t ownGamesPlayed() const = 0;
    virtual bool blackListed(int32_t userNumber) const = 0;
    // The user number of a user of the room by name; 0 for a name not in the room.
    virtual int32_t numberOfName(const QString& name) const = 0;
};

// The chat connection (the lobby opens it at room entry).
class ChatLink {
  public:
    virtual ~ChatLink() = default;
    // True while the hall is logged in to a server (requests are queued only then).
    virtual bool loggedIn() const = 0;
    virtual bool chatLinkUp() const = 0;
    // Connects the chat server again and starts the chat threads; false on failure.
    virtual bool connectChat() = 0;
    // Stops the chat threads and closes the chat socket.
    virtual void dropChat() = 0;
    // Queues a request on the link its type belongs to; replies come back to chat.
    virtual void send(net::Packet& request) = 0;
};

class ChatAlerts {
  public:
    virtual ~ChatAlerts() = default;
    virtual void chime() = 0;
    // A desktop notification, raised only while the hall is not the active window and the
    // user has not turned them off.
    virtual void notify(const QString& title, const QString& text) = 0;
};

// The chat pane (CSpeakView).
class ChatPaneView {
  public:
    virtual ~ChatPaneView() = default;
    // Appends a line and scrolls to the end.
    virtual void appendLine(const StyledLine& line) = 0;
    virtual QString inputText() const = 0;
    virtual void clearInput() = 0;
    virtual void showInformation(const QString& text) = 0;
};

// One private chat window.
class PrivateChatView {
  public:
    virtual ~PrivateChatView() = default;
    // Appends a line whose face codes are rendered for `memberLevel`, then scrolls.
    virtual void appendLine(const StyledLine& line, int memberLevel) = 0;
    virtual QString inputText() const = 0;
    virtual void clearInput() = 0;
    virtual void appendToInput(const QString& text) = 0;
    virtual void clearOutput() = 0;
    virtual void setBlockButtonText(const QString& text) = 0;
    virtual void hideFacePicker() = 0;
};

class PrivateChatController;

// The open private windows of the room, one per partner. Closed windows are gone.
class PrivateChatWindows {
  public:
    virtual ~PrivateChatWindows() = default;
    // The open window for the partner (names compared exactly), or nullptr.
    virtual PrivateChatController* find(const QString& partner) = 0;
    // Creates, shows and lists a window for the partner.
    virtual PrivateChatController* create(const QString& partner) = 0;
    // Raises a window.
    virtual void show(PrivateChatController& window) = 0;
    // The active window when it is a private chat window, else nullptr.
    virtual PrivateChatController* activeWindow() = 0;
};

}  // namespace hall::chat
