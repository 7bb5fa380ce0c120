#pragma once
// The seams between the lobby and its neighbours, so that each side is built and tested on its
// own: what the lobby asks of the main frame (FramePort) and of the program launcher
// (ProgramPort), and what the main frame asks of the lobby (LobbyControl). QtCore only.
#include <QString>
#include <cstdint>

#include "formats/gamelist_format.h"

namespace hall::lobby {

// Implemented by the main frame.
class FramePort {
  public:
    virtual ~FramePort() = default;
    // The room entry succeeded: room layout, then the room page opens (server, room, game, kind).
    virtual void enterRoomLayout(int server, int room, int game, int roomKind) = 0;
    // A room was left for the lobby pages (mode 1).
    virtual void setLobbyMode(int mode) = 0;
    // Shows a web page in the right-top web pane (leaving the room layout if it was shown).
    virtual void showPage(const QString& url) = 0;
    // A system line in the chat pane.
    virtual void addSystemLine(const QString& text) = 0;
    // True while the user sits at a table of the current room (false in no room).
    virtual bool userSeated() const = 0;
    // The player's own silver changed (or is first known): the frame shows the new amount.
    virtual void showOwnSilver(int64_t silver) = 0;
};

// The start message 64 as the lobby and the room receive it (ints counted from 0).
struct GameStart {
    int32_t table = 0;       // int0
    int32_t seat = 0;        // int1
    int32_t server = 0;      // int2
    int32_t roomNumber = 0;  // int3, the server's room number (minus the base number)
};

// Implemented by the program launcher (installing, updating and starting programs).
class ProgramPort {
  public:
    virtual ~ProgramPort() = default;
    // A file named "." + the game's program path exists under the current folder.
    virtual bool isInstalled(const gamelist::GameEntry& game) const = 0;
    // The version rule: versionText "a,b,c,d" against the installed program's version marker.
    virtual bool isCurrent(const gamelist::GameEntry& game,
                           const std::string& versionText) const = 0;
    // Install or update download of the game's installer; asks first when `ask`.
    virtual void offerInstall(const gamelist::GameEntry& game, bool ask) = 0;
    // The question "<name>有新版本，需要升级。下载吗？"; on OK the update download.
    virtual void offerUpdate(const gamelist::GameEntry& game) = 0;
    // A program entry of the tree (kinds 3 to 5; kinds 1 and 2 are pages the lobby shows).
    virtual void openProgramEntry(const gamelist::ProgramEntry& program) = 0;
    // Starts the current room's game program for a start message.
    virtual void startGame(const GameStart& start) = 0;
    // Starts the service centre on a page (1 from the tree).
    virtual void startServiceCentre(int page) = 0;
};

// Implemented by the lobby; the main frame calls it.
class LobbyControl {
  public:
    virtual ~LobbyControl() = default;
    // Closes the game and chat links of the current room (game link lost, lobby pages).
    virtual void leaveRoom() = 0;
    // Closes only the chat link (chat link lost; the next typed line reconnects).
    virtual void closeChatLink() = 0;
    // The loaded game list (the close rule's lock names, the boss key's window titles).
    virtual const gamelist::GameList& gameList() const = 0;
};

}  // namespace hall::lobby
