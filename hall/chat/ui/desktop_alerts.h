#pragma once
// The chat's alerts on the desktop: the notification chime (a WAV of ours, played through Qt
// Multimedia) and desktop notifications through the notification-area icon, raised only while
// no hall window is active. The registry value "DesktopNotifications" (section "Settings",
// default 1) turns the notifications off; the icon's menu switches it.
#include <QObject>
#include <functional>

#include "hall/chat/logic/chat_ports.h"

class QSoundEffect;
class QSystemTrayIcon;

namespace hall::chat {

inline const QString kDesktopNotificationsKey = QStringLiteral("DesktopNotifications");

bool DesktopNotificationsOn();
void SetDesktopNotificationsOn(bool on);

class DesktopChatAlerts : public QObject, public ChatAlerts {
    Q_OBJECT
  public:
    explicit DesktopChatAlerts(QObject* parent = nullptr);
    ~DesktopChatAlerts() override;

    // Whether a hall window is the active window; default: any window of this program.
    void setHallActive(std::function<bool()> active) { hallActive_ = std::move(active); }

    // Puts the hall's icon into the notification area (where the desktop has one), so that
    // its menu can switch the notifications before the first one arrives.
    void showTrayIcon();

    void chime() override;
    void notify(const QString& title, const QString& text) override;

  private:
    void ensureTrayIcon();

    std::function<bool()> hallActive_;
    QSoundEffect* sound_ = nullptr;
    QSystemTrayIcon* tray_ = nullptr;
};

}  // namespace hall::chat
