/*
 * Shows an invitation in a word-wrapped, selectable label with one OK button, and closes itself on
 * a repeating timer owned by the dialog. Each timeout runs tick, which counts ticksLeft_ down and
 * accepts at zero, so 10 ticks of 700 ms close it after about 7 s. setText only swaps the label
 * and leaves the count alone.
 */
#include "hall/room/ui/invitation_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "hall/shell/ui/dialog_colours.h"

namespace hall::room {

InvitationDialog::InvitationDialog(const QString& text, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("invitationDialog"));
    setWindowTitle(QStringLiteral("邀请"));
    setAccessibleName(QStringLiteral("邀请"));
    ApplyDialogColours(this);
    auto* column = new QVBoxLayout(this);
    label_ = new QLabel(text, this);
    label_->setObjectName(QStringLiteral("invitationText"));
    label_->setAccessibleName(QStringLiteral("邀请内容"));
    label_->setWordWrap(true);
    label_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    column->addWidget(label_);
    auto* ok = new QPushButton(QStringLiteral("确 定"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setAccessibleName(QStringLiteral("确定"));
    ok->setDefault(true);
    column->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    timer_ = new QTimer(this);
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, &InvitationDialog::tick);
    timer_->start();
    ok->setFocus();
}

void InvitationDialog::setText(const QString& text) { label_->setText(text); }

QString InvitationDialog::text() const { return label_->text(); }

void InvitationDialog::tick() {
    // Pre-decrement: starting from 10, the tenth call reaches 0 and closes. The timer is stopped
    // first so a later timeout cannot accept again.
    if (--ticksLeft_ > 0) return;
    timer_->stop();
    accept();
}

}  // namespace hall::room
