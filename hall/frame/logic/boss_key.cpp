#include "hall/frame/logic/boss_key.h"

#include "platform/gbk_text.h"

namespace hall::frame {

QChar BossKeyLetter(const QString& savedText) {
    const QString trimmed = savedText.trimmed();
    return trimmed.isEmpty() ? QChar() : trimmed.at(0).toUpper();
}

QString GameWindowTitle(const gamelist::GameEntry& game, const QString& accountName,
                        int32_t userNumber) {
    // Joined, not formatted: a '%' in a name must not be taken for a place holder.
    return FromGbk(game.windowTitle) + QStringLiteral(" - ") + accountName + QStringLiteral(" (") +
           QString::number(userNumber) + u')';
}

BossKey::BossKey(HallWindowControl& hall, WindowFinder& windows,
                 std::function<const gamelist::GameList&()> games, QString accountName,
                 int32_t userNumber)
    : hall_(hall),
      windows_(windows),
      games_(std::move(games)),
      accountName_(std::move(accountName)),
      userNumber_(userNumber) {}

void BossKey::press() {
    if (!hall_.hallVisible()) {
        hall_.showHall();
        if (hiddenGame_ != 0) windows_.show(hiddenGame_);
        hiddenGame_ = 0;
        return;
    }
    hall_.hideHall();
    hiddenGame_ = 0;
    for (const gamelist::GameEntry& game : games_().games) {
        const auto window = windows_.findByTitle(GameWindowTitle(game, accountName_, userNumber_));
        if (window == 0) continue;
        windows_.hide(window);
        hiddenGame_ = window;
        break;
    }
}

}  // namespace hall::frame
