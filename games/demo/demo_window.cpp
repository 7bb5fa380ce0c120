/*
 * Builds the demo game's window from the parsed command line: a form of selectable labels, one per
 * handed-over value, then a link-state label and a quit button. It then opens a TCP connection to
 * the game server and reports the outcome both in the window and on standard output.
 */
#include "games/demo/demo_window.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

namespace demo_game {

namespace {

// Each value label carries its row's name as its accessible name and can be selected by mouse or
// keyboard, so a value can be found and copied.
QLabel* Value(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAccessibleName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

}  // namespace

DemoWindow::DemoWindow(const GameCommandLine& c, const QString& title) {
    setWindowTitle(title);
    auto* form = new QFormLayout;
    auto add = [&](const QString& name, const QString& value) {
        // The full-width colon goes on the row label only; the value's accessible name stays
        // without it.
        form->addRow(name + QStringLiteral("："), Value(value, name, this));
    };
    add(QStringLiteral("游戏服务器"), QStringLiteral("%1:%2").arg(c.address).arg(c.port));
    add(QStringLiteral("用户ID"), QString::number(c.userNumber));
    add(QStringLiteral("昵称"), c.name);
    add(QStringLiteral("头像"), QString::number(c.face));
    add(QStringLiteral("房间"), QString::number(c.room));
    add(QStringLiteral("桌号"), QString::number(c.table));
    add(QStringLiteral("座位"), QString::number(c.seat));
    add(QStringLiteral("房间参数"), QString::number(c.roomParameter));
    add(QStringLiteral("第十项"), QString::number(c.value10));
    add(QStringLiteral("聊天端口"), QString::number(c.chatPort));
    add(QStringLiteral("房间类型"),
        c.roomKind ? QString::number(*c.roomKind) : QStringLiteral("-"));
    link_ = Value(QStringLiteral("正在连接游戏服务器..."), QStringLiteral("连接状态"), this);
    form->addRow(QStringLiteral("连接状态："), link_);

    auto* quit = new QPushButton(QStringLiteral("退出游戏"), this);
    quit->setAccessibleName(QStringLiteral("退出游戏"));
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(quit);

    // Both signals are connected before connectToHost is called, so neither outcome can be missed;
    // until one arrives the link label keeps its connecting text.
    connect(&socket_, &QTcpSocket::connected, this,
            [this] { showLinkState(QStringLiteral("已连接游戏服务器")); });
    connect(&socket_, &QTcpSocket::errorOccurred, this,
            [this] { showLinkState(QStringLiteral("无法连接游戏服务器")); });
    socket_.connectToHost(c.address, c.port);
}

void DemoWindow::showLinkState(const QString& text) {
    link_->setText(text);
    // One line for whoever started us (the tests read it).
    std::printf("demo-game link=%s\n", text.toUtf8().constData());
    // Flushed at once, because standard output to a pipe is buffered and a reading process would
    // otherwise not see the line until much later.
    std::fflush(stdout);
}

}  // namespace demo_game
