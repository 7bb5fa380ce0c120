// The tree's double-click, selection and right-click rules of the lobby controller.
#include "hall/lobby/logic/lobby_controller.h"
#include "hall/lobby/logic/lobby_texts.h"

namespace hall::lobby {

// Every stage other than NoRoom counts as a room here, including LoggingIn and Entering, so an
// entry still in progress is also torn down.
void LobbyController::leaveCurrentRoom() {
    if (stage_ != Stage::NoRoom) leaveRoom();
}

void LobbyController::refuseWhileSeated() {
    view_.showMessage(texts::kStandUpFirst, MessageIcon::Warning);
    // Key 0 means there is no current room, so nothing is reselected; otherwise the selection is
    // pulled back to match the room the user is still in.
    if (currentRoomKey_ != 0) view_.selectKey(currentRoomKey_);
}

void LobbyController::doubleClicked(int key) {
    // Before build the model has no nodes, so every double-click is ignored.
    if (!model_.loaded()) return;
    switch (KindOfKey(key)) {
        case NodeKind::Root:
            if (frame_.userSeated()) {
                refuseWhileSeated();
                return;
            }
            leaveCurrentRoom();
            frame_.showPage(state_.dirConfig.logWeb);
            return;
        case NodeKind::Category:
            return;
        case NodeKind::Game: {
            // Tree keys are ids plus a per-kind base, so subtracting the base gives the id; an id
            // missing from the catalogue gives null and the click does nothing.
            const gamelist::GameEntry* game = catalogue_.gameById(key - kGameKeyBase);
            // Double-clicking an installed game does nothing; only a missing program brings up the
            // install question.
            if (game && !programs_.isInstalled(*game)) programs_.offerInstall(*game, true);
            return;
        }
        case NodeKind::Program: {
            const gamelist::ProgramEntry* program = catalogue_.programById(key - kProgramKeyBase);
            if (!program) return;
            if (program->kind == gamelist::kProgramWebWithCredentials ||
                program->kind == gamelist::kProgramWebPage) {
                showProgramPage(*program);
            } else {
                programs_.openProgramEntry(*program);
            }
            return;
        }
        case NodeKind::Room:
            break;
    }
    if (key == currentRoomKey_) return;  // already there
    const RoomAddress at = DecodeRoomKey(key);
    const gamelist::GameEntry* game = catalogue_.gameById(at.game);
    const gamelist::ServerEntry* server = catalogue_.serverOf(at.game, at.server);
    if (!game || !server) return;
    // The checks run in order: installed, then current against the server's version text, then
    // seated. Each failure stops before any room is left.
    if (!programs_.isInstalled(*game)) {
        programs_.offerInstall(*game, true);
        return;
    }
    if (!programs_.isCurrent(*game, server->version)) {
        programs_.offerUpdate(*game);
        return;
    }
    // Leaving comes only after both program checks pass, so a refused install or update keeps the
    // user in the old room.
    if (stage_ != Stage::NoRoom) {
        if (frame_.userSeated()) {
            refuseWhileSeated();
            return;
        }
        leaveCurrentRoom();
    }
    enterRoom(at.game, at.server, at.room);
}

void LobbyController::showProgramPage(const gamelist::ProgramEntry& program) {
    if (frame_.userSeated()) {
        refuseWhileSeated();
        return;
    }
    leaveCurrentRoom();
    QString url = Text(program.target);
    if (program.kind == gamelist::kProgramWebWithCredentials) {
        // For this kind, the account name and password are appended to the target as query fields.
        url = QStringLiteral("%1 ?type=client&username= %2 &userpass= %3")
                  .arg(url, state_.login.accountName, state_.login.password);
    }
    frame_.showPage(url);
}

void LobbyController::selectionChanged(int key) {
    // Only game nodes react, and only once the tree is built; selecting a room, category or
    // program does nothing here.
    if (KindOfKey(key) != NodeKind::Game || !model_.loaded()) return;
    if (frame_.userSeated()) {
        refuseWhileSeated();
        return;
    }
    leaveCurrentRoom();
    const int game = key - kGameKeyBase;
    state_.currentGame = game;
    // For example, game 7 with web base W shows W/client/gameinfo_7.html.
    frame_.showPage(settings_.webBase + QStringLiteral("/client/gameinfo_%1.html").arg(game));
}

bool LobbyController::rightClicked(int key) {
    // Non-game keys and unknown game ids give false, so no menu appears; unlike selection, this
    // leaves the room and the page untouched.
    if (KindOfKey(key) != NodeKind::Game || !catalogue_.gameById(key - kGameKeyBase)) return false;
    state_.currentGame = key - kGameKeyBase;
    return true;
}

void LobbyController::downloadLatest() {
    // This uses the game made current by rightClicked or selectionChanged; ask false starts the
    // download without the install question.
    if (const gamelist::GameEntry* game = catalogue_.gameById(state_.currentGame))
        programs_.offerInstall(*game, false);
}

}  // namespace hall::lobby
