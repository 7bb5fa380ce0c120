/*
 * Builds the modal download dialog, which acts as the view of its own DownloadController. The
 * start and cancel buttons, Escape and the close box all go through the controller. Only
 * closeDialog, which the controller calls, sets closing_ and lets the dialog really close.
 * showFigures scales the progress bar when the size does not fit an int.
 */
#include "hall/download/ui/download_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <climits>

#include "hall/shell/ui/dialog_colours.h"
#include "platform/program_start.h"

namespace hall::download {

namespace {

QLabel* NamedLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAccessibleName(name);
    return label;
}

}  // namespace

DownloadDialog::DownloadDialog(const DownloadRequest& request, const QVector<DirServer>& servers,
                               QWidget* parent, std::function<bool(const QString&)> openInstaller)
    : QDialog(parent) {
    setObjectName(QStringLiteral("downloadDialog"));
    setWindowTitle(kDialogTitle);
    setModal(true);

    auto* serverLabel = new QLabel(QStringLiteral("服务器："), this);
    servers_ = new QComboBox(this);
    servers_->setAccessibleName(QStringLiteral("服务器"));
    for (const DirServer& s : servers) servers_->addItem(s.name);
    serverLabel->setBuddy(servers_);
    defaultButton_ = new QPushButton(QStringLiteral("默认"), this);
    defaultButton_->setAccessibleName(QStringLiteral("默认服务器"));
    // The default server is the first entry in the list.
    connect(defaultButton_, &QPushButton::clicked, this, [this] { servers_->setCurrentIndex(0); });

    speed_ = NamedLabel(kZeroSpeed, QStringLiteral("下载速度"), this);
    downloaded_ = NamedLabel(kDownloadedLabel, QStringLiteral("已下载"), this);
    progress_ = new QProgressBar(this);
    progress_->setAccessibleName(QStringLiteral("下载进度"));
    progress_->setTextVisible(false);
    // A 0..1 range keeps the bar empty, whereas a 0..0 range would make Qt show a busy indicator.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    percent_ = NamedLabel(kZeroPercent, QStringLiteral("完成百分比"), this);
    status_ = NamedLabel(kStatusWaiting, QStringLiteral("下载状态"), this);

    start_ = new QPushButton(QStringLiteral("开始下载"), this);
    start_->setAccessibleName(QStringLiteral("开始下载"));
    start_->setObjectName(QStringLiteral("startButton"));
    start_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("关闭"), this);
    cancel_->setAccessibleName(QStringLiteral("关闭"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(serverLabel, 0, 0);
    grid->addWidget(servers_, 0, 1);
    grid->addWidget(defaultButton_, 0, 2);
    grid->addWidget(speed_, 0, 3);
    grid->addWidget(downloaded_, 1, 0, 1, 4);
    grid->addWidget(progress_, 2, 0, 1, 3);
    grid->addWidget(percent_, 2, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(start_);
    buttons->addWidget(cancel_);
    grid->addLayout(buttons, 3, 0, 1, 4);
    grid->addWidget(status_, 4, 0, 1, 4);
    setTabOrder(servers_, defaultButton_);
    setTabOrder(defaultButton_, start_);
    setTabOrder(start_, cancel_);
    hall::ApplyDialogColours(this);
    setMinimumWidth(420);

    if (!openInstaller)
        openInstaller = [](const QString& file) { return ShellStartProgram(file, {}); };
    // The controller is built after all widgets and before the connects, whose handlers
    // dereference it.
    controller_ = std::make_unique<DownloadController>(*this, request, std::move(openInstaller));
    connect(start_, &QPushButton::clicked, this, [this] { controller_->start(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { controller_->cancelOrClose(); });
}

// controller_ is destroyed before the base class deletes the child widgets, so its cancel and join
// run while the labels still exist.
DownloadDialog::~DownloadDialog() = default;

QString DownloadDialog::statusText() const { return status_->text(); }
QString DownloadDialog::speedText() const { return speed_->text(); }
QString DownloadDialog::percentText() const { return percent_->text(); }

void DownloadDialog::reject() {
    // Escape comes here. While the dialog is not closing, it only asks the controller, which
    // cancels a running download or closes the dialog.
    if (closing_) {
        QDialog::reject();
        return;
    }
    controller_->cancelOrClose();
}

void DownloadDialog::closeEvent(QCloseEvent* event) {
    if (closing_) {
        QDialog::closeEvent(event);
        return;
    }
    // The close box is refused for now and the controller decides; closeDialog sets closing_
    // before the dialog closes for real.
    event->ignore();
    controller_->cancelOrClose();
}

void DownloadDialog::showStatus(const QString& text) { status_->setText(text); }

void DownloadDialog::showFigures(const DownloadFigures& f) {
    speed_->setText(f.speed);
    percent_->setText(f.percent);
    downloaded_->setText(f.downloaded);
    setWindowTitle(f.title);
    // The bar counts in KB when the size does not fit its int range.
    const int shift = f.total > INT_MAX ? 10 : 0;
    progress_->setRange(0, f.total > 0 ? int(f.total >> shift) : 1);
    // The value is clamped to the total so it never exceeds the range.
    progress_->setValue(f.total > 0 ? int(std::min(f.position, f.total) >> shift) : 0);
}

void DownloadDialog::setStartVisible(bool visible) { start_->setVisible(visible); }

void DownloadDialog::setRunningLook(bool running) {
    const QString text = running ? QStringLiteral("取消下载") : QStringLiteral("关闭");
    cancel_->setText(text);
    cancel_->setAccessibleName(text);
}

void DownloadDialog::closeDialog() {
    // closing_ is set first, so the reject and close handlers let this close through instead of
    // calling the controller again.
    closing_ = true;
    done(QDialog::Accepted);
}

}  // namespace hall::download
