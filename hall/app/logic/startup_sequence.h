#pragma once
// The hall's start-up in its fixed order, with the text of every failure. What each step
// does is behind StartupSteps, so the order and the texts are tested without a display.
#include <QByteArray>
#include <QString>
#include <optional>

#include "hall/login/logic/message_icon.h"
#include "hall/shell/logic/saved_login.h"
#include "platform/fetch.h"
#include "platform/version_marker.h"

namespace hall::app {

enum class ThreadStart { Started, ReceiveFailed, SendFailed };

class StartupSteps {
  public:
    virtual ~StartupSteps() = default;
    virtual bool acquireSingleInstance() = 0;  // one hall per machine
    virtual void clearRoom() = 0;              // current game, server and room = 0
    virtual bool isConnected() = 0;
    // The small window that says the hall is connecting, shown during the two fetches.
    virtual void showConnecting(bool shown) = 0;
    virtual FetchResult fetchVersionFile() = 0;  // at most its first 64 bytes
    virtual ProductVersion ownVersion() = 0;
    virtual bool startUpdater() = 0;         // false when there is no updater to start
    virtual QString hallDownloadPage() = 0;  // where a new hall can be downloaded
    virtual void refreshDirConfig() = 0;     // download errors are swallowed
    virtual void loadPictures() = 0;
    virtual void loadRememberedLogins() = 0;
    virtual void resetSession() = 0;    // login server, port, user and face defaults
    virtual bool runLoginDialog() = 0;  // true when it ended with OK
    virtual ThreadStart startGameThreads() = 0;
    virtual QString saveLogins() = 0;  // returns the logged-in account name
    virtual void ensureNoTalk(const QString& account) = 0;
    virtual void showMainWindow() = 0;
    virtual void showMessage(const QString& text, login::MessageIcon icon) = 0;
};

// Runs the sequence; false ends the process without a main window.
bool RunStartup(StartupSteps& steps);

}  // namespace hall::app
