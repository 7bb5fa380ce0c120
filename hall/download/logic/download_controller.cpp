/*
 * Drives one installer download. start() runs RunDownload on a std::thread, and the worker's
 * callbacks are re-posted to this object's thread, each tagged with the run number taken at start.
 * Handlers drop results from stale runs and, except for onCancelled, results that arrive after
 * running_ was cleared. A one-second timer closes the dialog on the first tick after onDone sets
 * done_.
 */
#include "hall/download/logic/download_controller.h"

#include <QMetaObject>

#include "hall/download/logic/download_worker.h"

namespace hall::download {

DownloadController::DownloadController(DownloadView& view, DownloadRequest request,
                                       std::function<bool(const QString& file)> openInstaller)
    : view_(view), request_(std::move(request)), openInstaller_(std::move(openInstaller)) {
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &DownloadController::tick);
}

DownloadController::~DownloadController() {
    // The flag makes a running worker stop, so the join below does not wait for the whole
    // download.
    if (cancel_) cancel_->store(true);
    joinWorker();
}

QString DownloadController::url() const {
    return request_.host + QStringLiteral("/downexe/") + request_.fileName;
}

void DownloadController::joinWorker() {
    if (worker_.joinable()) worker_.join();
}

void DownloadController::start() {
    if (running_) return;
    view_.setStartVisible(false);
    // When this returns for a missing host or a name such as "../x", the start button is already
    // hidden and nothing runs.
    if (request_.host.isEmpty() || !IsPlainFileName(request_.fileName)) return;
    view_.setRunningLook(true);
    // A cancelled worker ends within about a second; it has stopped touching its file.
    joinWorker();
    running_ = true;
    done_ = false;
    // A new run number makes callbacks still queued from an earlier, cancelled run fail the run ==
    // run_ checks.
    const int run = ++run_;
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    timer_.start();

    // Each result is posted to this object's thread; posts still queued when the controller
    // is destroyed are dropped with it.
    auto post = [this](auto call) { QMetaObject::invokeMethod(this, call, Qt::QueuedConnection); };
    WorkerCallbacks callbacks{
        [this, post, run](const QString& text) { post([=, this] { onStatus(run, text); }); },
        [this, post, run](qint64 pos, qint64 total, qint64 ms) {
            post([=, this] { onProgress(run, pos, total, ms); });
        },
        [this, post, run](const QString& file) { post([=, this] { onDone(run, file); }); },
        [this, post, run] { post([=, this] { onCancelled(run); }); },
        [this, post, run](const QString& text) { post([=, this] { onFailed(run, text); }); },
    };
    const QString localFile = request_.folder + u'/' + request_.fileName;
    // The worker takes its own copies of the URL, the path, the flag's shared_ptr and the
    // callbacks.
    worker_ = std::thread([url = url(), localFile, cancel = cancel_, callbacks] {
        RunDownload(url, localFile, *cancel, callbacks);
    });
}

void DownloadController::resetFigures(const QString& title) {
    DownloadFigures zero;
    zero.speed = kZeroSpeed;
    zero.percent = kZeroPercent;
    zero.downloaded = kDownloadedLabel;
    zero.title = title;
    view_.showFigures(zero);
}

void DownloadController::cancelOrClose() {
    if (!running_) {
        view_.closeDialog();
        return;
    }
    // The worker sees the flag and reports onCancelled later. By then running_ is false, so that
    // report only shows the cancelled status.
    cancel_->store(true);
    resetFigures(kTitleAfterCancel);
    view_.setRunningLook(false);
    running_ = false;
    view_.setStartVisible(true);
}

void DownloadController::tick() {
    // Ticks while running or after a cancel do nothing. Only a finished download closes the
    // dialog, up to a second after onDone.
    if (!done_) return;
    timer_.stop();
    done_ = false;
    view_.closeDialog();
}

void DownloadController::onStatus(int run, const QString& text) {
    if (run == run_ && running_) view_.showStatus(text);
}

void DownloadController::onProgress(int run, qint64 position, qint64 total, qint64 elapsedMs) {
    if (run == run_ && running_)
        view_.showFigures(FiguresFor(request_.fileName, position, total, elapsedMs));
}

void DownloadController::onDone(int run, const QString& file) {
    if (run != run_ || !running_) return;
    openInstaller_(file);
    done_ = true;
    running_ = false;
    resetFigures(kTitleAfterDone);
    view_.setRunningLook(false);
    view_.setStartVisible(true);
    view_.showStatus(kStatusDone);
}

void DownloadController::onCancelled(int run) {
    // This is not gated on running_, because cancelOrClose has already cleared it by the time this
    // arrives.
    if (run == run_) view_.showStatus(kStatusCancelled);
}

void DownloadController::onFailed(int run, const QString& text) {
    if (run != run_ || !running_) return;
    // The start button stays hidden: the cancel/close button now closes the dialog.
    view_.showStatus(text);
    view_.setRunningLook(false);
    running_ = false;
    timer_.stop();
}

}  // namespace hall::download
