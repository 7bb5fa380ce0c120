/*
 * Desktop alerts for chat: a chime sound and tray notifications, with the sound player and the
 * tray icon created lazily on first need and owned by the alerts object. Notifications are shown
 * only when the hall is inactive, the stored setting is on and a system tray exists; the tray
 * menu's checkable entry writes that setting.
 */
#include "hall/chat/ui/desktop_alerts.h"

#include <QApplication>
#include <QMenu>
#include <QSoundEffect>
#include <QSystemTrayIcon>

#include "hall/shell/logic/hall_title.h"
#include "hall/shell/ui/hall_icon.h"
#include "platform/settings.h"

namespace hall::chat {

// A missing value reads as 1, so notifications are on by default.
bool DesktopNotificationsOn() { return SettingsInt(kDesktopNotificationsKey, 1) != 0; }

void SetDesktopNotificationsOn(bool on) { SetSettingsInt(kDesktopNotificationsKey, on ? 1 : 0); }

DesktopChatAlerts::DesktopChatAlerts(QObject* parent) : QObject(parent) {}

DesktopChatAlerts::~DesktopChatAlerts() = default;

void DesktopChatAlerts::chime() {
    if (!sound_) {
        sound_ = new QSoundEffect(this);
        sound_->setSource(QUrl(QStringLiteral("qrc:/chat/notify.wav")));
    }
    sound_->play();
}

void DesktopChatAlerts::notify(const QString& title, const QString& text) {
    const bool active = hallActive_ ? hallActive_() : QApplication::activeWindow() != nullptr;
    if (active || !DesktopNotificationsOn() || !QSystemTrayIcon::isSystemTrayAvailable()) return;
    ensureTrayIcon();
    tray_->showMessage(title, text, HallIcon(), 8000);
}

void DesktopChatAlerts::showTrayIcon() {
    if (QSystemTrayIcon::isSystemTrayAvailable()) ensureTrayIcon();
}

void DesktopChatAlerts::ensureTrayIcon() {
    if (tray_) return;
    tray_ = new QSystemTrayIcon(HallIcon(), this);
    tray_->setToolTip(HallTitle());
    // The menu has no parent; the destroyed connection below deletes it along with the tray icon.
    auto* menu = new QMenu;
    QAction* toggle = menu->addAction(QStringLiteral("桌面通知"));
    toggle->setCheckable(true);
    toggle->setChecked(DesktopNotificationsOn());
    connect(toggle, &QAction::toggled, this, [](bool on) { SetDesktopNotificationsOn(on); });
    connect(tray_, &QObject::destroyed, menu, &QObject::deleteLater);
    tray_->setContextMenu(menu);
    // A click on the icon brings the hall forward.
    connect(tray_, &QSystemTrayIcon::activated, this, [] {
        // Every top-level widget named "mainFrame" is restored from minimised, raised and
        // activated.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("mainFrame")) {
                w->showNormal();
                w->raise();
                w->activateWindow();
            }
        }
    });
    tray_->show();
}

}  // namespace hall::chat
