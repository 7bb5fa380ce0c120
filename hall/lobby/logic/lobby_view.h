#pragma once
// What the lobby controller asks of its widgets. Tests replace it with a recording fake.
#include <QString>

#include "hall/shell/logic/message_icon.h"

namespace hall::lobby {

// A notice with a link opened on OK (unless "NULL") and a count-down that confirms by itself.
struct LobbyNotice {
    QString text;
    QString link;
    int countdownSeconds = 0;
};

class LobbyView {
  public:
    virtual ~LobbyView() = default;
    // A plain message box with OK.
    virtual void showMessage(const QString& text, MessageIcon icon) = 0;
    // The notice dialog; returns once it was answered (the dialog opens the link itself).
    virtual void showNotice(const LobbyNotice& notice) = 0;
    // The connecting window shown while a room is being entered.
    virtual void setConnecting(bool shown) = 0;
    // Selects the tree item with this key (the first one), without running the selection rule.
    virtual void selectKey(int key) = 0;
};

}  // namespace hall::lobby
