#pragma once
// One private chat window's rules: sending (200 bytes, 20 games, staff exempt), the block
// button over NoTalk.ini, the face codes the picker inserts, and how lines are shown.
#include <QString>

#include "hall/chat/logic/chat_ports.h"

namespace hall::chat {

class RoomChatController;

inline constexpr int kWhisperMaxChars = 200;

class PrivateChatController {
  public:
    PrivateChatController(QString partner, RoomChatController& chat, PrivateChatView& view);

    const QString& partner() const { return partner_; }
    QString title() const;
    // Reads the block state: the button reads "解除" while the partner is blocked.
    void initialise();

    // "发送" or Ctrl+Enter.
    void sendPressed();
    // "屏蔽" / "解除".
    void blockPressed();
    void colourPressed();
    void clearPressed() { view_.clearOutput(); }
    // The picker chose face `number` of `page` (0..2).
    void faceChosen(int page, int number);

    void showChatLine(const QString& name, const QString& text, LineKind kind, int memberLevel);

  private:
    QString partner_;
    RoomChatController& chat_;
    PrivateChatView& view_;
    bool blocked_ = false;
};

}  // namespace hall::chat
