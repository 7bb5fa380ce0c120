/*
 * Maps tree item data to a replay player, using the type id range and the players list. It maps
 * the player to its game entry through the game number. It then starts the player's program,
 * offers the game's installer through ProgramPort, or hands the records download to
 * RecordsDownloads. Whether a player is installed is checked again on every call and never cached.
 */
#include "hall/replay/logic/replay_panel_controller.h"

#include "hall/replay/logic/replay_texts.h"
#include "platform/paths.h"
#include "platform/program_start.h"

namespace hall::replay {

ReplayPanelController::ReplayPanelController(lobby::ProgramPort& programs,
                                             RecordsDownloads& downloads, ReplayEnvironment env)
    : programs_(programs), downloads_(downloads), env_(std::move(env)) {
    // With no start function given, the shell starter is used, so activate can always call
    // env_.start.
    if (!env_.start) env_.start = &ShellStartProgram;
}

const ReplayGame* ReplayPanelController::playerOf(int itemData) const {
    // Root and group items carry 0, which falls outside the range, so they return null without a
    // search.
    if (itemData < kFirstTypeId || itemData > kLastTypeId) return nullptr;
    for (const ReplayGame& player : players_)
        if (player.typeId == itemData) return &player;
    return nullptr;
}

const gamelist::GameEntry* ReplayPanelController::gameOf(const ReplayGame& player) const {
    // Without a game list function, no player has a game, so isInstalled is false and menuChosen
    // does nothing.
    if (!env_.gameList) return nullptr;
    for (const auto& game : env_.gameList().games)
        if (game.id == GameNumberOf(player)) return &game;
    return nullptr;
}

bool ReplayPanelController::isInstalled(const ReplayGame& player) const {
    const gamelist::GameEntry* game = gameOf(player);
    return game && programs_.isInstalled(*game);
}

QString ReplayPanelController::programOf(const ReplayGame& player) const {
    return env_.programFolder + LocalPath(player.gameDir) + QLatin1Char('/') + player.exeName;
}

void ReplayPanelController::activate(int itemData) {
    const ReplayGame* player = playerOf(itemData);
    if (!player) return;
    if (isInstalled(*player)) {
        env_.start(programOf(*player), {});  // a failed start is not reported
        return;
    }
    // Unlike the menu, this passes true to offerInstall. When the game is not in the list, nothing
    // happens.
    if (const gamelist::GameEntry* game = gameOf(*player)) programs_.offerInstall(*game, true);
}

ReplayMenu ReplayPanelController::menuFor(int itemData) const {
    const ReplayGame* player = playerOf(itemData);
    if (!player) return ReplayMenu::kNone;
    return isInstalled(*player) ? ReplayMenu::kDownloadRecords : ReplayMenu::kDownloadLatest;
}

QString ReplayPanelController::MenuText(ReplayMenu menu) {
    switch (menu) {
        case ReplayMenu::kDownloadRecords:
            return kDownloadRecordsText;
        case ReplayMenu::kDownloadLatest:
            return kDownloadLatestText;
        case ReplayMenu::kNone:
            break;
    }
    return {};
}

void ReplayPanelController::menuChosen(int itemData) {
    const ReplayGame* player = playerOf(itemData);
    if (!player) return;
    const gamelist::GameEntry* game = gameOf(*player);
    if (!game) return;
    // Installation is checked again here instead of trusting the kind of menu that was shown, so
    // the command follows the current state.
    if (programs_.isInstalled(*game))
        downloads_.downloadRecords(*player, *game);
    else
        programs_.offerInstall(*game, false);  // the latest installer, without asking again
}

}  // namespace hall::replay
