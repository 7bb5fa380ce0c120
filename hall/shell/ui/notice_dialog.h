#pragma once
// The hall's modal notice: a text, an optional link opened when the user confirms, OK and an
// optional Cancel, an optional close button, a large or a compact (286 x 120) layout, one of
// four pictures, and an optional count-down that confirms by itself at 0.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "hall/shell/logic/notice_countdown.h"

class QTimer;
namespace Ui {
class NoticeDialog;
}

struct NoticeOptions {
    QString text;
    QString link;  // opened on OK unless empty or "NULL"
    bool cancel = false;
    bool closeButton = true;
    bool compact = false;
    int icon = 0;  // 1 information, 2 question, 3 warning, 4 error, 0 none
    int countdownSeconds = NoticeCountdown::kNone;
    QString title;  // empty: the hall's title
};

// How the notices of one window are answered and their links opened. Empty members: the
// dialog is shown and links open in the browser. Tests of the windows that ask set them.
struct NoticeHooks {
    std::function<int(const NoticeOptions& options)> responder;
    std::function<bool(const QString& link)> linkOpener;
};

class NoticeDialog : public QDialog {
    Q_OBJECT
  public:
    using LinkOpener = std::function<bool(const QString& link)>;
    using Responder = std::function<int(const NoticeOptions& options)>;

    explicit NoticeDialog(const NoticeOptions& options, QWidget* parent = nullptr);
    ~NoticeDialog() override;

    // Shows the notice modally (or answers through hooks.responder, the link rule still
    // applying); QDialog::Accepted on OK (or the end of the count-down), QDialog::Rejected
    // otherwise. The link is opened on OK.
    static int Ask(QWidget* parent, const NoticeOptions& options, const NoticeHooks& hooks = {});

    // Replaces how links are opened (default: the browser), for this dialog.
    void setLinkOpener(LinkOpener opener);

    const NoticeOptions& options() const { return options_; }
    QString okText() const;

  public slots:
    // One second of the count-down; the timer calls it, tests may too.
    void advanceCountdown();

  public:
    void done(int result) override;
    void reject() override;

  private:
    void applyLayout();

    std::unique_ptr<Ui::NoticeDialog> ui_;
    NoticeOptions options_;
    NoticeCountdown countdown_;
    QTimer* timer_ = nullptr;
    LinkOpener opener_;
    bool finished_ = false;
};
