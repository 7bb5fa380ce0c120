/*
 * Tracks the room's private chat windows as QPointers, which turn null when a window deletes
 * itself on close. prune() drops those entries before lookups dereference them. Controllers are
 * handed out to the chat logic and mapped back to their windows.
 */
#include "hall/chat/ui/private_chat_windows.h"

#include <QApplication>

namespace hall::chat {

PrivateChatWindowList::PrivateChatWindowList(RoomChatController& chat, QString facesFolder,
                                             std::function<void(const QString&)> opener)
    : chat_(chat), facesFolder_(std::move(facesFolder)), opener_(std::move(opener)) {}

// Deleting through a null QPointer does nothing, so windows that are already closed need no check.
PrivateChatWindowList::~PrivateChatWindowList() {
    // The windows use the chat controller: they go before it does.
    for (const QPointer<PrivateChatWindow>& w : windows_) delete w.data();
}

void PrivateChatWindowList::prune() { windows_.removeAll(QPointer<PrivateChatWindow>()); }

PrivateChatWindow* PrivateChatWindowList::window(const QString& partner) {
    prune();
    // This is safe to dereference because prune() has just removed every closed window.
    for (const QPointer<PrivateChatWindow>& w : windows_) {
        if (w->controller().partner() == partner) return w.data();
    }
    return nullptr;
}

int PrivateChatWindowList::openCount() {
    prune();
    return int(windows_.size());
}

PrivateChatController* PrivateChatWindowList::find(const QString& partner) {
    PrivateChatWindow* w = window(partner);
    return w ? &w->controller() : nullptr;
}

PrivateChatController* PrivateChatWindowList::create(const QString& partner) {
    auto* w = new PrivateChatWindow(partner, chat_, facesFolder_, opener_);
    windows_ << w;
    w->show();
    return &w->controller();
}

void PrivateChatWindowList::show(PrivateChatController& controller) {
    for (const QPointer<PrivateChatWindow>& w : windows_) {
        // There is no prune here, so each entry is null-checked.
        if (w && &w->controller() == &controller) {
            w->show();
            w->raise();
            w->activateWindow();
        }
    }
}

PrivateChatController* PrivateChatWindowList::activeWindow() {
    auto* active = qobject_cast<PrivateChatWindow*>(QApplication::activeWindow());
    // The contains check ignores an active private chat window that this list did not create.
    return active && windows_.contains(active) ? &active->controller() : nullptr;
}

}  // namespace hall::chat
