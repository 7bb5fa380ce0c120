#include "hall/app/ui/hall_main_window.h"

#include <QLabel>

namespace hall::app {

HallMainWindow::HallMainWindow(const QString& userNumberText, const QString& accountName,
                               const QString& nickname, int faceNumber, QWidget* parent)
    : QMainWindow(parent), faceNumber_(faceNumber) {
    setObjectName(QStringLiteral("hallMainWindow"));
    setWindowTitle(QStringLiteral("Morvala游戏中心"));
    user_ = new QLabel(this);
    user_->setObjectName(QStringLiteral("userLabel"));
    user_->setAlignment(Qt::AlignCenter);
    const QString name = nickname.isEmpty() ? accountName : nickname;
    user_->setText(QStringLiteral("%1（%2）").arg(name, userNumberText));
    setCentralWidget(user_);
    resize(1024, 700);
}

QString HallMainWindow::userText() const { return user_->text(); }

}  // namespace hall::app
