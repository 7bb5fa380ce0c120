// The hall's start-up order and failure texts, driven through recording steps.
#include "hall/app/logic/startup_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hall/app/logic/hall_state.h"

using hall::app::StartupSteps;
using hall::app::ThreadStart;
using hall::login::MessageIcon;

namespace {

// Each step appends its name to calls and returns the matching field. A test sets one field to
// make that step fail, then reads calls to see where RunStartup stopped. Message boxes go to
// messages instead of calls.
class RecordingSteps : public StartupSteps {
  public:
    bool instance = true, connected = true, loginOk = true, updaterPresent = true;
    // The default version line matches own version 1,70,0,1 in its first two parts, so by default
    // no update is forced.
    FetchResult versionFile{FetchOutcome::Ok, QByteArray("1,70,0,0")};
    ThreadStart threads = ThreadStart::Started;
    std::vector<std::string> calls;
    std::vector<std::pair<QString, MessageIcon>> messages;

    // The comma operator records the call first and then yields the field.
    bool acquireSingleInstance() override { return note("instance"), instance; }
    void clearRoom() override { note("clearRoom"); }
    bool isConnected() override { return note("connected"), connected; }
    // The expected order opens the connecting window before the version fetch and closes it after
    // the Dirconfig refresh.
    void showConnecting(bool shown) override { note(shown ? "window" : "no window"); }
    FetchResult fetchVersionFile() override { return note("version"), versionFile; }
    ProductVersion ownVersion() override { return {1, 70, 0, 1}; }
    bool startUpdater() override { return note("updater"), updaterPresent; }
    QString hallDownloadPage() override { return QStringLiteral("http://web/download.html"); }
    void refreshDirConfig() override { note("dirconfig"); }
    void loadPictures() override { note("pictures"); }
    void loadRememberedLogins() override { note("logins"); }
    void resetSession() override { note("session"); }
    bool runLoginDialog() override { return note("login"), loginOk; }
    ThreadStart startGameThreads() override { return note("threads"), threads; }
    // The returned account text is what the sequence passes on to ensureNoTalk, hence
    // "notalk:1001" in the order.
    QString saveLogins() override { return note("save"), QStringLiteral("1001"); }
    void ensureNoTalk(const QString& account) override { note("notalk:" + account.toStdString()); }
    void showMainWindow() override { note("main"); }
    void showMessage(const QString& text, MessageIcon icon) override {
        messages.emplace_back(text, icon);
    }

  private:
    void note(const std::string& s) { calls.push_back(s); }
};

TEST(StartupSequence, RunsEveryStepInOrder) {
    RecordingSteps steps;
    EXPECT_TRUE(hall::app::RunStartup(steps));
    // This is the full order of a run where every step succeeds, with no message shown.
    EXPECT_EQ(steps.calls,
              (std::vector<std::string>{"instance", "clearRoom", "connected", "window", "version",
                                        "dirconfig", "no window", "pictures", "logins", "session",
                                        "login", "threads", "save", "notalk:1001", "main"}));
    EXPECT_TRUE(steps.messages.empty());
}

TEST(StartupSequence, FailuresStopWithTheirText) {
    const QString network = QStringLiteral("Internet网络连接错误，请检查你的网络设置。");
    // Each case breaks one step and names the last call reached. For example, "web server
    // unreachable" resets versionFile to its default and must end at "no window", so the
    // connecting window is closed before the network text. A newer or older hall ends at "updater"
    // with an Information box.
    struct Case {
        const char* what;
        std::function<void(RecordingSteps&)> arrange;
        QString message;  // empty: no box
        MessageIcon icon;
        std::string lastCall;
    } cases[] = {
        {"second hall", [](auto& s) { s.instance = false; },
         QStringLiteral("对不起，您已经有一个游戏大厅在运行!"), MessageIcon::Error, "instance"},
        {"offline", [](auto& s) { s.connected = false; }, network, MessageIcon::Error, "connected"},
        {"web server unreachable", [](auto& s) { s.versionFile = {}; }, network, MessageIcon::Error,
         "no window"},
        {"newer hall", [](auto& s) { s.versionFile.body = "1,71,0,0"; },
         QStringLiteral("Morvala游戏中心大厅有新版本，请下载并重新安装。"),
         MessageIcon::Information, "updater"},
        {"older major", [](auto& s) { s.versionFile.body = "0,70,0,0"; },
         QStringLiteral("Morvala游戏中心大厅有新版本，请下载并重新安装。"),
         MessageIcon::Information, "updater"},
        {"login cancelled", [](auto& s) { s.loginOk = false; }, QString(), MessageIcon::None,
         "login"},
        {"receive thread", [](auto& s) { s.threads = ThreadStart::ReceiveFailed; },
         QStringLiteral("不能建立接收线程!"), MessageIcon::Warning, "threads"},
        {"send thread", [](auto& s) { s.threads = ThreadStart::SendFailed; },
         QStringLiteral("不能建立发送线程!"), MessageIcon::Warning, "threads"},
    };
    // A fresh RecordingSteps for each case keeps calls and messages from one case out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSteps steps;
        c.arrange(steps);
        EXPECT_FALSE(hall::app::RunStartup(steps));
        // The last recorded call shows that no later step ran after the failure.
        EXPECT_EQ(steps.calls.back(), c.lastCall);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(steps.messages.empty());
        } else {
            // Exactly one box is expected for a failing case, never a second one.
            ASSERT_EQ(steps.messages.size(), 1u);
            EXPECT_EQ(steps.messages[0].first, c.message);
            EXPECT_EQ(steps.messages[0].second, c.icon);
        }
    }
}

TEST(StartupSequence, VersionFilesThatForceNothing) {
    // None of these lines forces an update: all zeros, a later build in the last two parts only,
    // the own version with a trailing CRLF, and unreadable text.
    for (const char* line : {"0,0,0,0", "1,70,9,9", "1,70,0,1\r\n", "garbage", ""}) {
        SCOPED_TRACE(line);
        RecordingSteps steps;
        steps.versionFile.body = QByteArray(line);
        EXPECT_TRUE(hall::app::RunStartup(steps));
        EXPECT_TRUE(steps.messages.empty());
    }
    // A server that answers with an HTTP error (404, 500) has lost the file: carry on.
    RecordingSteps steps;
    // The body would force an update if it had come with Ok, but an HTTP error outcome makes the
    // run ignore it.
    steps.versionFile = {FetchOutcome::HttpError, QByteArray("1,71,0,0")};
    EXPECT_TRUE(hall::app::RunStartup(steps));
    EXPECT_TRUE(steps.messages.empty());
}

TEST(StartupSequence, WithoutAnUpdaterTheUserLearnsWhereTheNewHallIs) {
    RecordingSteps steps;
    steps.versionFile.body = "1,71,0,0";
    // With a newer hall and no updater, the new-version notice comes first. A second box then
    // gives hallDownloadPage() after a newline, and the run stops at "updater".
    steps.updaterPresent = false;
    EXPECT_FALSE(hall::app::RunStartup(steps));
    ASSERT_EQ(steps.messages.size(), 2u);
    EXPECT_EQ(
        steps.messages[1].first,
        QStringLiteral("没有找到大厅升级程序，请到游戏中心下载新版本：\nhttp://web/download.html"));
    EXPECT_EQ(steps.calls.back(), "updater");
}

TEST(HallState, StaffNumbersAndLoginDefaults) {
    // The four bounds show that staff numbers run from 700000 through 700010 inclusive.
    EXPECT_FALSE(hall::app::IsStaffNumber(699999));
    EXPECT_TRUE(hall::app::IsStaffNumber(700000));
    EXPECT_TRUE(hall::app::IsStaffNumber(700010));
    EXPECT_FALSE(hall::app::IsStaffNumber(700011));

    hall::app::HallState state;
    state.login.userNumber = 812345;
    state.login.faceNumber = 9;
    state.login.gamePort = 7000;
    // resetForLogin overwrites earlier values: user number 700000, face 1, game port 5000, client
    // kind 1.
    state.resetForLogin(QStringLiteral("127.0.0.1"));
    EXPECT_EQ(state.login.userNumber, 700000);
    EXPECT_EQ(state.login.faceNumber, 1);
    EXPECT_EQ(state.login.gamePort, 5000);
    EXPECT_EQ(state.login.clientKind, 1);
    EXPECT_EQ(state.login.serverAddressValue, 0x0100007Fu);
}

}  // namespace
