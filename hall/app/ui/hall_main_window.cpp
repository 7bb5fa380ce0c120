/*
 * Builds the post-login window, whose only content is a centred label naming the user, and keeps
 * the face number for later readers.
 */
#include "hall/app/ui/hall_main_window.h"

#include <QLabel>

#include "hall/shell/logic/hall_title.h"

namespace hall::app {

HallMainWindow::HallMainWindow(const QString& userNumberText, const QString& accountName,
                               const QString& nickname, int faceNumber, QWidget* parent)
    : QMainWindow(parent), faceNumber_(faceNumber) {
    setObjectName(QStringLiteral("hallMainWindow"));
    setWindowTitle(HallTitle());
    user_ = new QLabel(this);
    user_->setObjectName(QStringLiteral("userLabel"));
    user_->setAlignment(Qt::AlignCenter);
    // An empty nickname falls back to the account name, e.g. account abc with number 123 shows
    // abc（123）.
    const QString name = nickname.isEmpty() ? accountName : nickname;
    user_->setText(QStringLiteral("%1（%2）").arg(name, userNumberText));
    setCentralWidget(user_);
    resize(1024, 700);
}

QString HallMainWindow::userText() const { return user_->text(); }

}  // namespace hall::app
