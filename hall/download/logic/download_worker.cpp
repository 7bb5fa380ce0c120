/*
 * Streams one URL into a QSaveFile on the calling thread, reporting status, throttled progress and
 * one final outcome through the callbacks. A failure in the folder, the open, the stream, a block
 * write or the commit ends with failed() and leaves the final name untouched.
 */
#include "hall/download/logic/download_worker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>

#include "hall/download/logic/download_texts.h"
#include "platform/fetch.h"

namespace hall::download {

namespace {

constexpr qint64 kProgressEveryMs = 100;

}  // namespace

void RunDownload(const QString& url, const QString& localFile, const std::atomic<bool>& cancel,
                 const WorkerCallbacks& callbacks) {
    callbacks.status(kStatusConnecting);
    const QFileInfo target(localFile);
    if (!QDir().mkpath(target.absolutePath())) {
        callbacks.failed(QStringLiteral("无法创建文件夹 %1").arg(target.absolutePath()));
        return;
    }
    // QSaveFile writes to a temporary name beside the target; commit() renames it.
    QSaveFile file(target.absoluteFilePath());
    if (!file.open(QIODevice::WriteOnly)) {
        callbacks.failed(file.errorString());
        return;
    }
    QElapsedTimer clock;
    clock.start();
    // lastReport starts 100 ms in the past, so the very first block is reported at once.
    qint64 position = 0, total = 0, lastReport = -kProgressEveryMs;
    bool writeFailed = false;
    const StreamResult result = FetchStream(
        url,
        [&](qint64 length) {
            // A length of zero or below (unknown) is stored as 0, which the figures show as 0%.
            total = length > 0 ? length : 0;
            callbacks.status(kStatusDownloading);
            callbacks.progress(0, total, clock.elapsed());
        },
        [&](const char* data, qsizetype size) {
            // A short write sets writeFailed, so the end reports the file's own error rather than
            // the stream's error text.
            if (file.write(data, size) != size) {
                writeFailed = true;
                return false;
            }
            position += size;
            if (clock.elapsed() - lastReport >= kProgressEveryMs) {
                lastReport = clock.elapsed();
                callbacks.progress(position, total, lastReport);
            }
            return true;
        },
        cancel);

    if (result.outcome == StreamOutcome::Cancelled) {
        file.cancelWriting();
        callbacks.cancelled();
        return;
    }
    if (result.outcome != StreamOutcome::Complete || writeFailed) {
        const QString text = writeFailed ? file.errorString() : result.errorText;
        file.cancelWriting();
        callbacks.failed(text);
        return;
    }
    // One last report carries the final position, because the throttle may have skipped the latest
    // blocks.
    callbacks.progress(position, total, clock.elapsed());
    if (!file.commit()) {
        callbacks.failed(file.errorString());
        return;
    }
    // Owner read and execute are added to the existing permissions so the installer can be
    // started.
    QFile::setPermissions(target.absoluteFilePath(), QFile::permissions(target.absoluteFilePath()) |
                                                         QFileDevice::ExeOwner |
                                                         QFileDevice::ReadOwner);
    callbacks.done(target.absoluteFilePath());
}

}  // namespace hall::download
