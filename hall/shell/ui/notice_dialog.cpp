/*
 * Shows the hall's modal notice built from NoticeOptions, or answers it through a responder. The
 * constructor fills the form, forces Cancel visible when a link shows, starts a one-second timer
 * for a running count-down, and sizes the dialog through applyLayout. Every ending passes through
 * done(), which stops the timer and, on the first ending only, opens the link on acceptance
 * through the replaceable opener. Ask chooses between the responder and a real exec, applying the
 * same link rule in both.
 */
#include "hall/shell/ui/notice_dialog.h"

#include <QTimer>

#include "hall/shell/logic/hall_title.h"
#include "hall/shell/logic/notice_rules.h"
#include "hall/shell/ui/dialog_colours.h"
#include "hall/shell/ui/notice_icons.h"
#include "platform/shell_open.h"
#include "ui_notice_dialog.h"

namespace {

// Compact notices get a fixed size; large ones only a minimum width and grow to fit their content.
constexpr int kCompactWidth = 286;
constexpr int kCompactHeight = 120;
constexpr int kLargeMinWidth = 380;
constexpr int kLargeIcon = 48;
constexpr int kCompactIcon = 32;

// The default opener, also used when a null opener is set or the hooks give none.
bool OpenInBrowser(const QString& link) { return ShellOpenUrl(link); }

}  // namespace

NoticeDialog::NoticeDialog(const NoticeOptions& options, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::NoticeDialog>()),
      options_(options),
      countdown_(options.countdownSeconds),
      opener_(&OpenInBrowser) {
    ui_->setupUi(this);
    setWindowTitle(options_.title.isEmpty() ? hall::HallTitle() : options_.title);
    // CustomizeWindowHint with only the title hint leaves out the minimise and maximise buttons.
    // The close button is added only on request.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (options_.closeButton) flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);

    hall::ApplyDialogColours(this);

    ui_->textLabel->setText(NoticeDisplayText(options_.text));
    // Passing true asks only whether the link is usable, not whether it would open now.
    const bool showLink = ShouldOpenNoticeLink(true, options_.link);
    ui_->linkLabel->setVisible(showLink);
    if (showLink) {
        ui_->linkLabel->setText(options_.link.trimmed());
        ui_->linkLabel->setStyleSheet(QStringLiteral("color: #3465a4;"));
    }
    // OK opens the link, so a notice that offers one always offers a way out as well.
    if (showLink) options_.cancel = true;
    // options_.cancel was changed above, so reject() also honours the forced Cancel.
    ui_->cancelButton->setVisible(options_.cancel);
    for (QPushButton* button : {ui_->okButton, ui_->cancelButton}) {
        button->setMinimumWidth(options_.compact ? 72 : 88);
    }
    connect(ui_->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // The label is set before the timer starts, so a count of 5 shows "(5)" at once.
    ui_->okButton->setText(countdown_.okText());
    if (countdown_.running()) {
        timer_ = new QTimer(this);  // owned by the dialog
        timer_->setInterval(1000);
        // Each timeout takes off one second; at zero advanceCountdown accepts the dialog.
        connect(timer_, &QTimer::timeout, this, &NoticeDialog::advanceCountdown);
        timer_->start();
    }
    // Layout runs last so adjustSize measures the final text, button labels and icon.
    applyLayout();
    ui_->okButton->setFocus();
}

NoticeDialog::~NoticeDialog() = default;

void NoticeDialog::applyLayout() {
    const int iconSize = options_.compact ? kCompactIcon : kLargeIcon;
    // Drawn at devicePixelRatioF to stay sharp. A null pixmap, for kind 0 or an unknown kind,
    // hides the label.
    const QPixmap icon = NoticeIconPixmap(options_.icon, iconSize, devicePixelRatioF());
    ui_->iconLabel->setVisible(!icon.isNull());
    ui_->iconLabel->setPixmap(icon);
    // Four spare pixels keep the text off the icon: 52 wide for large, 36 for compact.
    ui_->iconLabel->setFixedWidth(iconSize + 4);
    if (options_.compact) {
        ui_->outerLayout->setContentsMargins(12, 10, 12, 10);
        ui_->outerLayout->setSpacing(6);
        ui_->bodyLayout->setSpacing(10);
        setFixedSize(kCompactWidth, kCompactHeight);
    } else {
        ui_->outerLayout->setContentsMargins(20, 18, 20, 14);
        QFont font = ui_->textLabel->font();
        // Large notices enlarge the text by a tenth; for example, 9 pt becomes 9.9 pt.
        font.setPointSizeF(font.pointSizeF() * 1.1);
        ui_->textLabel->setFont(font);
        setMinimumWidth(kLargeMinWidth);
        adjustSize();
    }
}

int NoticeDialog::Ask(QWidget* parent, const NoticeOptions& options, const NoticeHooks& hooks) {
    // With a responder no widget is created. The responder sees the options as the dialog would
    // show them, Cancel forced on for a usable link.
    if (hooks.responder) {
        NoticeOptions shown = options;
        if (ShouldOpenNoticeLink(true, shown.link)) shown.cancel = true;  // as the dialog shows it
        const int result = hooks.responder(shown);
        // The link rule runs on the responder's result, opening the same trimmed link the dialog
        // would.
        if (ShouldOpenNoticeLink(result == QDialog::Accepted, options.link)) {
            (hooks.linkOpener ? hooks.linkOpener
                              : LinkOpener(&OpenInBrowser))(options.link.trimmed());
        }
        return result;
    }
    // Otherwise a real dialog runs modally, and its done() opens the link.
    NoticeDialog dialog(options, parent);
    if (hooks.linkOpener) dialog.setLinkOpener(hooks.linkOpener);
    return dialog.exec();
}

void NoticeDialog::setLinkOpener(LinkOpener opener) {
    // An empty opener restores the browser, so opener_ is always callable in done().
    opener_ = opener ? std::move(opener) : LinkOpener(&OpenInBrowser);
}

// The button's current label, count-down number included.
QString NoticeDialog::okText() const { return ui_->okButton->text(); }

void NoticeDialog::advanceCountdown() {
    // Ticks arriving after the dialog ended are ignored.
    if (finished_) return;
    const bool finished = countdown_.tick();
    ui_->okButton->setText(countdown_.okText());
    // accept() goes through done(), which stops the timer and opens the link.
    if (finished) accept();
}

void NoticeDialog::done(int result) {
    // Stopping first keeps a queued timeout from ticking the count further.
    if (timer_) timer_->stop();
    // The first ending decides; a late count-down tick or click must not open the link twice.
    if (!finished_) {
        finished_ = true;
        if (ShouldOpenNoticeLink(result == QDialog::Accepted, options_.link)) {
            opener_(options_.link.trimmed());
        }
    }
    QDialog::done(result);
}

void NoticeDialog::reject() {
    // Escape and the close button mean Cancel only where the dialog offers a way out.
    if (!options_.cancel && !options_.closeButton) return;
    QDialog::reject();
}
