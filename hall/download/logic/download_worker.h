#pragma once
// One installer download, run on the worker thread: the body goes to a temporary file beside
// the final one and is renamed only once complete, so a cancelled or failed download never
// leaves a half file under the final name (an older complete file stays as it was).
#include <QString>
#include <atomic>
#include <functional>

namespace hall::download {

struct WorkerCallbacks {
    std::function<void(const QString& status)> status;
    // Called at most every 100 ms while data arrives, and once more with the last block.
    std::function<void(qint64 position, qint64 total, qint64 elapsedMs)> progress;
    std::function<void(const QString& localFile)> done;
    std::function<void()> cancelled;
    std::function<void(const QString& errorText)> failed;  // the error's own text
};

// Downloads url into localFile (its folder is created when missing). Exactly one of done,
// cancelled and failed is called at the end. The finished file is made executable: it is an
// installer the hall starts next.
void RunDownload(const QString& url, const QString& localFile, const std::atomic<bool>& cancel,
                 const WorkerCallbacks& callbacks);

}  // namespace hall::download
