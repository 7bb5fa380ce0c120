/*
 * A boxed frame holding one centred label. It stays hidden until setShown shows it centred over
 * its parent.
 */
#include "hall/lobby/ui/connecting_window.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace hall::lobby {

ConnectingWindow::ConnectingWindow(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("connectingWindow"));
    setAccessibleName(QStringLiteral("正在连接"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("正在连接游戏服务器，请稍候..."), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    hide();
}

void ConnectingWindow::setShown(bool shown) {
    if (!shown) {
        hide();
        return;
    }
    adjustSize();
    if (QWidget* p = parentWidget()) move((p->width() - width()) / 2, (p->height() - height()) / 2);
    show();
    raise();
    // The entry blocks while it logs in: paint the window before that.
    repaint();
    // Only non-input events are processed, so the window gets painted while no clicks or keys
    // reach the lobby during the blocking entry.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace hall::lobby
