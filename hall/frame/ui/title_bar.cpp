/*
 * Builds the hall's custom title bar as a fixed-height row whose stretch pushes the silver label
 * and four tool buttons to the right, while the title itself is painted onto the left part of the
 * band rather than held in a widget. The account button opens a menu whose three actions are
 * forwarded as the bar's own signals. The minimise, maximise and exit buttons, and a double click
 * on the band, only emit signals for the owning window to act on. A left press hands the window
 * move to the window manager.
 */
#include "hall/frame/ui/title_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QMenu>
#include <QToolButton>
#include <QWindow>

namespace hall::frame {

namespace {
// Both the bar's fixed height and the button size derive from this: buttons are 26 by 26, which
// fits inside the layout's 2 pixel top and bottom margins.
constexpr int kHeight = 30;
}

TitleBar::TitleBar(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {
    setObjectName(QStringLiteral("titleBar"));
    setAccessibleName(title);
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 4, 2);
    row->setSpacing(2);
    // The stretch comes first, so every widget added after it, including those from addButton,
    // sits at the right end and leaves the left free for the painted title.
    row->addStretch();
    silver_ = new QLabel(this);
    silver_->setObjectName(QStringLiteral("silverLabel"));
    silver_->setStyleSheet(QStringLiteral("QLabel { color: white; }"));
    // The 12 pixel right margin separates the amount from the account button.
    silver_->setContentsMargins(0, 0, 12, 0);
    row->addWidget(silver_);
    // The account dialogs: a menu button, opened by click or by Space/Enter on it.
    QToolButton* account = addButton("accountButton", QStringLiteral("帐户"), QStringLiteral("帐户"));
    // With InstantPopup a click or Space/Enter opens the menu at once instead of emitting clicked.
    account->setPopupMode(QToolButton::InstantPopup);
    account->setFixedWidth(48);
    // The menu is parented to the button, so it is deleted together with it.
    auto* menu = new QMenu(account);
    menu->setAccessibleName(QStringLiteral("帐户菜单"));
    connect(menu->addAction(QStringLiteral("积分兑换银子")), &QAction::triggered, this,
            &TitleBar::exchangeRequested);
    connect(menu->addAction(QStringLiteral("个人资料修改")), &QAction::triggered, this,
            &TitleBar::personalInfoRequested);
    connect(menu->addAction(QStringLiteral("银子充值")), &QAction::triggered, this,
            &TitleBar::rechargeRequested);
    account->setMenu(menu);
    // Buttons appear left to right in the order they are added: account, minimise, maximise, exit.
    connect(addButton("minimiseButton", QStringLiteral("—"), QStringLiteral("最小化")),
            &QToolButton::clicked, this, &TitleBar::minimiseClicked);
    connect(addButton("maximiseButton", QStringLiteral("□"), QStringLiteral("最大化")),
            &QToolButton::clicked, this, &TitleBar::maximiseClicked);
    connect(addButton("exitButton", QStringLiteral("✕"), QStringLiteral("退出")),
            &QToolButton::clicked, this, &TitleBar::exitClicked);
}

void TitleBar::setSilverText(const QString& text) {
    silver_->setText(text);
    silver_->setAccessibleName(text);  // read out as shown: "银子：<amount>"
}

QString TitleBar::silverText() const { return silver_->text(); }

// Adds to the layout set up in the constructor, so it may only be called after that layout exists;
// layout() is null before then.
QToolButton* TitleBar::addButton(const char* objectName, const QString& text, const QString& name) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setText(text);
    button->setToolTip(name);
    button->setAccessibleName(name);
    // StrongFocus lets Tab reach each button, and the style gives focus the same highlight as
    // hover, so keyboard users can see where they are.
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoRaise(true);
    button->setFixedSize(kHeight - 4, kHeight - 4);
    button->setStyleSheet(QStringLiteral(
        "QToolButton { color: white; border: none; }"
        "QToolButton:hover, QToolButton:focus { background: rgba(255,255,255,60); }"));
    layout()->addWidget(button);
    return button;
}

void TitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The gradient runs top to bottom over the current height, so it stays correct if the height
    // ever changes.
    QLinearGradient band(0, 0, 0, height());
    band.setColorAt(0, QColor(74, 144, 226));
    band.setColorAt(1, QColor(30, 92, 170));
    painter.fillRect(rect(), band);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The title is inset 10 pixels and vertically centred; the child widgets paint over the band
    // on the right.
    painter.drawText(rect().adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, title_);
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
    // The window manager moves the window: works on X11 and Wayland alike.
    if (event->button() == Qt::LeftButton && window()->windowHandle()) {
        window()->windowHandle()->startSystemMove();
    }
    QWidget::mousePressEvent(event);
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
    // Emits the same signal as the maximise button; the owner decides whether this maximises or
    // restores.
    if (event->button() == Qt::LeftButton) emit maximiseClicked();
    QWidget::mouseDoubleClickEvent(event);
}

}  // namespace hall::frame
