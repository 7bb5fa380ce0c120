/*
 * Builds the start-up window in its constructor. It is a title-bar-only window holding the hall
 * icon beside a connecting message, sized to fit its content and centred on the primary screen. It
 * has no other state or method.
 */
#include "hall/app/ui/startup_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

#include "hall/shell/logic/hall_title.h"
#include "hall/shell/ui/dialog_colours.h"
#include "hall/shell/ui/hall_icon.h"

namespace hall::app {

StartupWindow::StartupWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("startupWindow"));
    setWindowTitle(HallTitle());
    setWindowIcon(HallIcon());
    ApplyDialogColours(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 16, 28, 16);
    layout->setSpacing(14);
    auto* icon = new QLabel(this);
    icon->setPixmap(HallIcon().pixmap(48, 48));
    auto* text = new QLabel(QStringLiteral("正在连接游戏中心..."), this);
    text->setObjectName(QStringLiteral("startupText"));
    layout->addWidget(icon);
    layout->addWidget(text, 1);
    // Fixing the size must come after both labels are added, because the move below centres using
    // this final rect.
    setFixedSize(sizeHint());
    // With no primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

}  // namespace hall::app
