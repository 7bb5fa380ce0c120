#pragma once
// The open private chat windows of the room, one per partner. A closed window deletes itself
// and so leaves the list.
#include <QList>
#include <QPointer>
#include <functional>

#include "hall/chat/logic/chat_ports.h"
#include "hall/chat/ui/private_chat_window.h"

namespace hall::chat {

class PrivateChatWindowList : public PrivateChatWindows {
  public:
    PrivateChatWindowList(RoomChatController& chat, QString facesFolder,
                          std::function<void(const QString&)> opener);
    ~PrivateChatWindowList() override;

    PrivateChatController* find(const QString& partner) override;
    PrivateChatController* create(const QString& partner) override;
    void show(PrivateChatController& window) override;
    PrivateChatController* activeWindow() override;

    // The open window for a partner (tests, checks).
    PrivateChatWindow* window(const QString& partner);
    int openCount();

  private:
    void prune();

    RoomChatController& chat_;
    QString facesFolder_;
    std::function<void(const QString&)> opener_;
    QList<QPointer<PrivateChatWindow>> windows_;  // top-level; each deletes itself on close
};

}  // namespace hall::chat
