/*
 * Drives RunDownload against a loopback TestHttpServer and checks the three ways a download can
 * end: a finished file, a cancel, and a failure. Record gives RunDownload a WorkerCallbacks set
 * whose five lambdas store what was reported: the statuses, the last progress pair, the finished
 * path, the cancel flag and the error text. All five write under one mutex, because in the cancel
 * test RunDownload runs on its own std::thread while the test thread polls position(). After each
 * run the tests also list the target folder. They expect either the complete file or nothing
 * beyond what was there before the run.
 */
#include "hall/download/logic/download_worker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <mutex>
#include <thread>

#include "hall/download/logic/download_texts.h"
#include "test_http_server.h"

using namespace hall::download;

namespace {

// Collects what the worker reports (from its own thread).
struct Record {
    // The worker thread writes through the lambdas while the test thread reads position() in the
    // cancel test, so every lambda and position() take this lock before touching a member.
    std::mutex mutex;  // guards every member below
    QStringList statuses;
    // -1 means no progress call has arrived yet, so a run that never reports progress cannot pass
    // the size checks by accident.
    qint64 lastPosition = -1, lastTotal = -1;
    QString doneFile, error;
    bool cancelled = false;

    // The lambdas follow the order of WorkerCallbacks' members: status, progress, done, cancelled,
    // error. They capture this, so the Record must outlive the whole RunDownload call.
    WorkerCallbacks callbacks() {
        return {
            [this](const QString& s) {
                std::lock_guard l(mutex);
                statuses << s;
            },
            [this](qint64 pos, qint64 total, qint64) {
                std::lock_guard l(mutex);
                lastPosition = pos;
                lastTotal = total;
            },
            [this](const QString& f) {
                std::lock_guard l(mutex);
                doneFile = f;
            },
            [this] {
                std::lock_guard l(mutex);
                cancelled = true;
            },
            [this](const QString& e) {
                std::lock_guard l(mutex);
                error = e;
            },
        };
    }
    // Called from SpinUntil's condition while the worker may still be writing lastPosition, hence
    // the lock.
    qint64 position() {
        std::lock_guard l(mutex);
        return lastPosition;
    }
};

// A missing or unreadable file yields an empty array, so comparing it with the expected bytes
// fails the check instead of aborting the test.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Pattern(int size) {
    QByteArray b(size, '\0');
    // Byte i is i*7+3 truncated to char, for example bytes 0, 1 and 2 are 3, 10 and 17. Because 7
    // is odd the sequence only repeats every 256 bytes, so a dropped or doubled block changes the
    // content.
    for (int i = 0; i < size; ++i) b[i] = char(i * 7 + 3);
    return b;
}

}  // namespace

TEST(DownloadWorker, DownloadsWithProgressAndLeavesOnlyTheFinishedFile) {
    TestHttpServer server;
    // 300 KiB plus 17 bytes (307217) is not a multiple of any power-of-two block size, so the last
    // partial block must also arrive intact.
    const QByteArray body = Pattern(300 * 1024 + 17);
    server.put("ddz_setup.run", body);
    QTemporaryDir dir;
    // QTemporaryDir creates only dir.path() itself, so the download subfolder must be created by
    // the run for the final listing to succeed.
    const QString local = dir.path() + QStringLiteral("/download/ddz_setup.run");
    std::atomic<bool> cancel{false};
    Record r;
    // The server answers /downexe/<name> from the name given to put(), so this URL serves the body
    // stored above.
    RunDownload(server.base() + QStringLiteral("/downexe/ddz_setup.run"), local, cancel,
                r.callbacks());

    // Exactly these two status texts, in this order, with nothing after them on success.
    EXPECT_EQ(r.statuses, (QStringList{kStatusConnecting, kStatusDownloading}));
    EXPECT_EQ(r.lastPosition, body.size());
    EXPECT_EQ(r.lastTotal, body.size());
    EXPECT_EQ(r.doneFile, QFileInfo(local).absoluteFilePath());
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(ReadAll(local), body);
    // The finished file must carry the owner execute permission.
    EXPECT_TRUE(QFile::permissions(local) & QFileDevice::ExeOwner);
    // Only the final name remains in the folder, so nothing written while the transfer ran is left
    // behind.
    EXPECT_EQ(QDir(dir.path() + QStringLiteral("/download")).entryList(QDir::Files),
              QStringList{QStringLiteral("ddz_setup.run")});
}

TEST(DownloadWorker, CancelInTheMiddleLeavesTheOldFileAndNoHalfFile) {
    TestHttpServer server;
    QTemporaryDir dir;
    const QString local = dir.path() + QStringLiteral("/held.run");
    // The test runs once with no file at the target and once with an older complete file there.
    // The second pass checks that a cancel neither deletes nor overwrites the old file.
    for (const bool hadOldFile : {false, true}) {
        SCOPED_TRACE(hadOldFile);
        // Removes the previous pass's file so each pass starts from the state it names.
        QFile::remove(local);
        if (hadOldFile) {
            QFile old(local);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("complete older installer");
        }
        std::atomic<bool> cancel{false};
        Record r;
        // RunDownload blocks until it ends, so it runs on a thread while this thread watches
        // progress and raises cancel.
        std::thread worker([&] {
            RunDownload(server.base() + QStringLiteral("/downexe/held.run"), local, cancel,
                        r.callbacks());
        });
        // The server holds the transfer after its first block until released.
        ASSERT_TRUE(SpinUntil([&] { return r.position() >= 1024; }));
        // Raised only after at least 1024 bytes arrived, so the cancel lands while the server is
        // withholding every block after the first.
        cancel = true;
        // The held response is never released in this test, so join returns only once RunDownload
        // has acted on the cancel flag.
        worker.join();

        EXPECT_TRUE(r.cancelled);
        EXPECT_TRUE(r.doneFile.isEmpty());
        EXPECT_TRUE(r.error.isEmpty());
        if (hadOldFile) {
            EXPECT_EQ(ReadAll(local), QByteArray("complete older installer"));
        } else {
            EXPECT_FALSE(QFile::exists(local));
        }
        // One file with the old installer, or none at all: no partial download sits beside the
        // target.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), hadOldFile ? 1 : 0);
    }
}

TEST(DownloadWorker, FailuresShowTheirOwnTextAndWriteNothing) {
    TestHttpServer server;
    QTemporaryDir dir;
    const QString local = dir.path() + QStringLiteral("/x.run");
    struct Case {
        QString url;
        QString mustContain;
    } cases[] = {
        {server.base() + QStringLiteral("/downexe/missing.run"), QStringLiteral("404")},
        // Port 1: nothing listens there.
        {QStringLiteral("http://127.0.0.1:1/downexe/x.run"), QString()},
    };
    // Each case must produce an error without a finished file or a cancel, and must leave the
    // folder empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        std::atomic<bool> cancel{false};
        Record r;
        RunDownload(c.url, local, cancel, r.callbacks());
        EXPECT_FALSE(r.error.isEmpty());
        // For the 404 case the text must carry the status code. For the refused connection
        // mustContain is an empty QString, which every string contains, so only a non-empty error
        // is required.
        EXPECT_TRUE(r.error.contains(c.mustContain)) << r.error.toStdString();
        EXPECT_TRUE(r.doneFile.isEmpty());
        EXPECT_FALSE(r.cancelled);
        // A failed run creates no file at all, not even a partial one.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
}
