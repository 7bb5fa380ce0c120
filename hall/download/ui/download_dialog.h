#pragma once
// The modal installer download: server list, speed, progress, percent, start and cancel.
// The rules live in DownloadController; this dialog only shows what it is told.
#include <QDialog>
#include <QVector>
#include <functional>
#include <memory>

#include "hall/download/logic/download_controller.h"
#include "hall/shell/logic/dir_config.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace hall::download {

class DownloadDialog : public QDialog, public DownloadView {
    Q_OBJECT
  public:
    // openInstaller: how the finished installer is started (default: the shell's "open").
    DownloadDialog(const DownloadRequest& request, const QVector<DirServer>& servers,
                   QWidget* parent = nullptr,
                   std::function<bool(const QString&)> openInstaller = {});
    ~DownloadDialog() override;

    DownloadController& controller() { return *controller_; }
    QString statusText() const;
    QString speedText() const;
    QString percentText() const;

    void reject() override;  // Escape: as the cancel/close button

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void showStatus(const QString& text) override;
    void showFigures(const DownloadFigures& figures) override;
    void setStartVisible(bool visible) override;
    void setRunningLook(bool running) override;
    void closeDialog() override;

    QComboBox* servers_ = nullptr;
    QPushButton* defaultButton_ = nullptr;
    QLabel* speed_ = nullptr;
    QLabel* downloaded_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* percent_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* status_ = nullptr;
    bool closing_ = false;
    std::unique_ptr<DownloadController> controller_;
};

}  // namespace hall::download
