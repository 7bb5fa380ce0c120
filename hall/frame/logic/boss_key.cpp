/*
 * Implements the boss-key toggle. BossKeyLetter turns the saved text into a key, and
 * IsGameWindowTitle recognises this user's game window by its title. BossKey::press alternates
 * between hiding the hall plus one matching game window and showing both again, keeping the hidden
 * window in hiddenGame_ between presses.
 */
#include "hall/frame/logic/boss_key.h"

namespace hall::frame {

QChar BossKeyLetter(const QString& savedText) {
    const QString trimmed = savedText.trimmed();
    return trimmed.isEmpty() ? QChar() : trimmed.at(0).toUpper();
}

bool IsGameWindowTitle(const QString& title, const QString& gameText, int32_t userNumber) {
    if (gameText.isEmpty()) return false;
    const QString head = gameText + QStringLiteral(" - ");
    // For game text "Poker" and user 7, head is "Poker - " and tail is " (7)", so "Poker - Ann
    // (7)" matches and "Poker - Ann (8)" does not.
    const QString tail = QStringLiteral(" (") + QString::number(userNumber) + u')';
    // Head and tail may not overlap: "<text> - (<n>)" names nobody.
    return title.size() >= head.size() + tail.size() && title.startsWith(head) &&
           title.endsWith(tail);
}

BossKey::BossKey(HallWindowControl& hall, WindowFinder& windows,
                 std::function<const gamelist::GameList&()> games, int32_t userNumber)
    : hall_(hall), windows_(windows), games_(std::move(games)), userNumber_(userNumber) {}

void BossKey::press() {
    if (!hall_.hallVisible()) {
        hall_.showHall();
        if (hiddenGame_ != 0) windows_.show(hiddenGame_);
        hiddenGame_ = 0;
        return;
    }
    hall_.hideHall();
    hiddenGame_ = 0;
    // The list is fetched anew at each press; the first listed game with a matching window wins,
    // and only that window is hidden.
    for (const gamelist::GameEntry& game : games_().games) {
        // The list's texts are UTF-8 in memory.
        const QString text = QString::fromStdString(game.windowTitle);
        const auto window = windows_.findWindow(
            [&](const QString& title) { return IsGameWindowTitle(title, text, userNumber_); });
        if (window == 0) continue;
        windows_.hide(window);
        hiddenGame_ = window;
        break;
    }
}

}  // namespace hall::frame
