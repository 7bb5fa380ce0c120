/*
 * Binds the boss key either as an X11 global grab or, failing that, as an application-wide
 * Alt+letter QShortcut. Each bind unbinds first, so at most one of hotKey_ and shortcut_ is alive,
 * and kind_ tells which.
 */
#include "hall/frame/ui/boss_key_binding.h"

#include <QGuiApplication>
#include <QShortcut>
#include <QWidget>

#include "platform/x11_hot_key.h"

namespace hall::frame {

BossKeyBinding::BossKeyBinding(QWidget* window) : QObject(window), window_(window) {}

BossKeyBinding::~BossKeyBinding() = default;

void BossKeyBinding::unbind() {
    hotKey_.reset();
    delete shortcut_;
    shortcut_ = nullptr;
    kind_ = Kind::None;
}

bool BossKeyBinding::bind(QChar letter) {
    unbind();
    if (letter.isNull()) return true;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        X11HotKey::Result result = X11HotKey::Result::Unavailable;
        hotKey_ = X11HotKey::Grab(letter, &result);
        // A key held by another program ends the bind with nothing bound; any other grab failure
        // falls through to the shortcut.
        if (result == X11HotKey::Result::Taken) return false;
        if (hotKey_) {
            connect(hotKey_.get(), &X11HotKey::pressed, this, &BossKeyBinding::pressed);
            kind_ = Kind::SystemWide;
            return true;
        }
    }
    shortcut_ = new QShortcut(
        QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(letter.toUpper().unicode()))),
        window_);
    shortcut_->setContext(Qt::ApplicationShortcut);
    connect(shortcut_, &QShortcut::activated, this, &BossKeyBinding::pressed);
    kind_ = Kind::Application;
    return true;
}

}  // namespace hall::frame
