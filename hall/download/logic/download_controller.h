#pragma once
// The download dialog's rules: idle (start button shown) -> running (worker thread, 1000 ms
// timer) -> done (installer opened, the dialog closes on the next tick), or idle again after
// a cancel or an error. The dialog is a thin view over this.
#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "hall/download/logic/download_texts.h"

namespace hall::download {

class DownloadView {
  public:
    virtual ~DownloadView() = default;
    virtual void showStatus(const QString& text) = 0;
    // Speed, percent, "已下载 :" text, window title and the progress bar (position of total).
    virtual void showFigures(const DownloadFigures& figures) = 0;
    virtual void setStartVisible(bool visible) = 0;
    // The cancel/close button's look: "cancel" while running, "close" otherwise.
    virtual void setRunningLook(bool running) = 0;
    virtual void closeDialog() = 0;
};

struct DownloadRequest {
    QString host;      // the download web server, e.g. "http://127.0.0.1:8080"
    QString fileName;  // fetched from host + "/downexe/" + fileName
    QString folder;    // where it is saved (the hall's "download" folder)
};

class DownloadController : public QObject {
    Q_OBJECT
  public:
    // openInstaller starts the finished file (the shell's "open"); the hall does not wait.
    DownloadController(DownloadView& view, DownloadRequest request,
                       std::function<bool(const QString& file)> openInstaller);
    ~DownloadController() override;  // cancels a running download and waits for its thread

    // The start button: hides itself; starts the download when the host is set and the file
    // name is a plain file name.
    void start();
    // The cancel/close button and the window's close box.
    void cancelOrClose();

    bool running() const { return running_; }
    QString url() const;

  private:
    void joinWorker();
    void resetFigures(const QString& title);
    void tick();
    // Results of the worker, delivered on our thread; `run` tells stale runs apart.
    void onStatus(int run, const QString& text);
    void onProgress(int run, qint64 position, qint64 total, qint64 elapsedMs);
    void onDone(int run, const QString& file);
    void onCancelled(int run);
    void onFailed(int run, const QString& text);

    DownloadView& view_;
    DownloadRequest request_;
    std::function<bool(const QString&)> openInstaller_;
    bool running_ = false;
    bool done_ = false;
    int run_ = 0;
    // Read by the worker on every block; set here on cancel. Shared, so a finishing worker
    // never reads a flag that a newer run replaced.
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::thread worker_;  // joined before a new one starts and in the destructor
    QTimer timer_;
};

}  // namespace hall::download
