/*
 * Carries out the frame's rules by driving FrameView and FrameLinks. Entering a room switches to
 * the room layout, while pages and a lost game link return to the lobby layout. Closing consults
 * the links and the lock test. inRoom_ tracks which layout shows, and tableView_ records whether a
 * room was ever entered.
 */
#include "hall/frame/logic/frame_controller.h"

namespace hall::frame {

FrameController::FrameController(FrameView& view, FrameLinks& links, int32_t userNumber,
                                 LockHeldTest lockHeld)
    : view_(view), links_(links), userNumber_(userNumber), lockHeld_(std::move(lockHeld)) {}

const gamelist::GameList& FrameController::gameList() const {
    // Without a lobby an empty static list is returned, so the reference handed out stays valid.
    static const gamelist::GameList kNone;
    return lobby_ ? lobby_->gameList() : kNone;
}

void FrameController::enterRoomLayout(int server, int room, int game, int roomKind) {
    tableView_ = true;
    inRoom_ = true;
    view_.showRoomLayout();
    view_.openRoom(server, room, game, roomKind);
}

void FrameController::setLobbyMode(int mode) {
    // Once a room has been entered the table view takes the mode; before that the call only queues
    // the leave message (beforeExit false), and only while the game link is up.
    if (tableView_) {
        view_.setTableViewMode(mode);
    } else if (links_.gameLinkUp()) {
        links_.sendLeave(userNumber_, false);
    }
}

void FrameController::showPage(const QString& url) {
    // A page in place of the tables: the room was left.
    if (inRoom_) view_.clearRoomTables();
    inRoom_ = false;
    view_.showLobbyLayout();
    view_.showPage(url);
}

void FrameController::addSystemLine(const QString& text) { view_.appendSystemLine(text); }

void FrameController::showOwnSilver(int64_t silver) { view_.showSilverText(OwnSilverText(silver)); }

void FrameController::gameLinkLost() {
    // The line first, so the user reads why the room went away.
    view_.appendSystemLine(kGameLinkLostText);
    if (lobby_) lobby_->leaveRoom();
    view_.clearRoomTables();
    inRoom_ = false;
    view_.showLobbyLayout();
}

void FrameController::chatLinkLost() {
    view_.appendSystemLine(kChatLinkLostText);
    if (lobby_) lobby_->closeChatLink();
}

CloseDecision FrameController::closeRequested() {
    if (!links_.gameLinkUp()) return CloseDecision::Close;
    if (GameProgramRunning(gameList(), userNumber_, lockHeld_)) {
        return CloseDecision::GameStillRunning;
    }
    links_.sendLeave(userNumber_, true);
    return CloseDecision::Close;
}

}  // namespace hall::frame
