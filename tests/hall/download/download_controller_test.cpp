/*
 * Tests drive DownloadController against a local test HTTP server. FakeView records each status
 * line, the latest figures, the start-button and running-look state, and whether the dialog
 * closed. A finished transfer hands the saved path to the open callback and later closes the
 * dialog. A cancel resets the figures, removes the partial file and leaves a second press to
 * close. SpinUntil waits for the controller's asynchronous work to reach a checked condition.
 */
#include "hall/download/logic/download_controller.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "hall/download/ui/download_dialog.h"
#include "test_http_server.h"

using namespace hall::download;

namespace {

// Statuses are kept in full but figures are overwritten, so tests can check the first and last
// status and the final figures.
struct FakeView : DownloadView {
    QStringList statuses;
    DownloadFigures figures;
    bool startVisible = true, runningLook = false, closed = false;
    void showStatus(const QString& t) override { statuses << t; }
    void showFigures(const DownloadFigures& f) override { figures = f; }
    void setStartVisible(bool v) override { startVisible = v; }
    void setRunningLook(bool r) override { runningLook = r; }
    void closeDialog() override { closed = true; }
};

}  // namespace

TEST(DownloadController, FinishedDownloadOpensTheInstallerAndClosesOnTheNextTick) {
    TestHttpServer server;
    // Only sj_setup.run is served here; other names used below are not put on the server.
    server.put("sj_setup.run", QByteArray(5000, 's'));
    QTemporaryDir dir;
    FakeView view;
    QStringList opened;
    DownloadController controller(view, {server.base(), QStringLiteral("sj_setup.run"), dir.path()},
                                  [&](const QString& f) {
                                      opened << f;
                                      return true;
                                  });
    controller.start();
    EXPECT_FALSE(view.startVisible);
    EXPECT_TRUE(view.runningLook);
    ASSERT_TRUE(SpinUntil([&] { return view.closed; }, 5000));

    // The callback gets the download folder joined with the file name.
    EXPECT_EQ(opened, QStringList{dir.path() + QStringLiteral("/sj_setup.run")});
    EXPECT_EQ(view.statuses.first(), kStatusConnecting);
    EXPECT_EQ(view.statuses.last(), kStatusDone);
    EXPECT_EQ(view.figures.title, kTitleAfterDone);
    // Once done, percent and speed go back to zero and the start button shows again.
    EXPECT_EQ(view.figures.percent, kZeroPercent);
    EXPECT_EQ(view.figures.speed, kZeroSpeed);
    EXPECT_TRUE(view.startVisible);
}

TEST(DownloadController, CancelResetsTheDialogAndAStoppedDialogCloses) {
    TestHttpServer server;
    QTemporaryDir dir;
    FakeView view;
    bool opened = false;
    DownloadController controller(view, {server.base(), QStringLiteral("held.run"), dir.path()},
                                  [&](const QString&) { return opened = true; });
    controller.start();
    // Waiting for at least 1024 bytes makes the cancel interrupt a transfer that is really
    // running.
    ASSERT_TRUE(SpinUntil([&] { return view.figures.position >= 1024; }));
    controller.cancelOrClose();
    EXPECT_FALSE(controller.running());
    EXPECT_TRUE(view.startVisible);
    EXPECT_FALSE(view.runningLook);
    EXPECT_EQ(view.figures.title, kTitleAfterCancel);
    EXPECT_EQ(view.figures.downloaded, kDownloadedLabel);
    EXPECT_FALSE(view.closed);
    // The cancelled status arrives after cancelOrClose returns, so the test waits for it. The
    // partial file is gone and the open callback was never called.
    ASSERT_TRUE(SpinUntil([&] { return view.statuses.last() == kStatusCancelled; }));
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/held.run")));
    EXPECT_FALSE(opened);

    // The same button on a stopped controller closes the dialog.
    controller.cancelOrClose();
    EXPECT_TRUE(view.closed);
}

// gone.run is not served, so the failure status carries 404. Start stays hidden, which leaves
// close as the only action.
TEST(DownloadController, HttpErrorShowsItsTextAndLeavesOnlyClose) {
    TestHttpServer server;
    QTemporaryDir dir;
    FakeView view;
    DownloadController controller(view, {server.base(), QStringLiteral("gone.run"), dir.path()},
                                  [](const QString&) { return true; });
    controller.start();
    ASSERT_TRUE(SpinUntil([&] { return !controller.running(); }));
    EXPECT_TRUE(view.statuses.last().contains(QStringLiteral("404")));
    EXPECT_FALSE(view.startVisible);
    EXPECT_FALSE(view.runningLook);
    controller.cancelOrClose();
    EXPECT_TRUE(view.closed);
}

// With an empty file name, start changes nothing: the controller does not run and the idle status
// stays.
TEST(DownloadDialog, StartsIdleAndWithoutAFileNameOnlyHidesTheStartButton) {
    DownloadDialog dialog({QStringLiteral("http://127.0.0.1:1"), QString(), QStringLiteral("/tmp")},
                          {DirServer{QStringLiteral("电信一区"), {}, {}, {}, {}, {}}});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Morvala游戏中心——下载专线"));
    EXPECT_EQ(dialog.statusText(), QStringLiteral("待绪中...................."));
    EXPECT_EQ(dialog.speedText(), QStringLiteral("0kb/sec"));
    EXPECT_EQ(dialog.percentText(), QStringLiteral("0%"));
    dialog.controller().start();
    EXPECT_FALSE(dialog.controller().running());
    EXPECT_EQ(dialog.statusText(), QStringLiteral("待绪中...................."));
}

// The installer name comes from the downloaded game list: it never leaves the download folder.
TEST(DownloadController, NamesThatAreNotPlainFileNamesDownloadNothing) {
    // Empty, dot and dot-dot names, and any name with a slash or backslash, are refused before any
    // request: nothing runs, no status appears, and start is hidden.
    for (const char* name : {"", ".", "..", "../escape.run", "..\\escape.run", "sub/x.run"}) {
        FakeView view;
        DownloadController controller(
            view,
            {QStringLiteral("http://127.0.0.1:1"), QString::fromUtf8(name), QStringLiteral("/tmp")},
            [](const QString&) { return true; });
        controller.start();
        EXPECT_FALSE(controller.running()) << name;
        EXPECT_FALSE(view.startVisible) << name;
        EXPECT_TRUE(view.statuses.isEmpty()) << name;
    }
}
