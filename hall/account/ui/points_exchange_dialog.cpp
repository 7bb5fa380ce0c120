/*
 * Lays out the exchange group (read-only game, points and obtainable) and the transfer group
 * (read-only own silver, amount digit box, receiver and password) above one OK button. OK goes to
 * controller_.ok(), which acts according to the current mode. Only exchangeMode_'s toggled signal
 * is connected: the two radio buttons share a parent and are auto-exclusive, so checking either
 * one toggles exchangeMode_.
 */
#include "hall/account/ui/points_exchange_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "hall/account/logic/account_texts.h"
#include "hall/account/ui/digit_box.h"

namespace hall::account {
namespace {

// These are read-only boxes for values the controller fills in, each named for accessibility.
QLineEdit* ShownOnly(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setAccessibleName(name);
    return box;
}

}  // namespace

PointsExchangeDialog::PointsExchangeDialog(AccountSession& session, QWidget* parent)
    : AccountDialogBase(parent), controller_(session, *this) {
    setWindowTitle(QString::fromUtf8(texts::kExchangeCaption));
    exchangeMode_ = new QRadioButton(QString::fromUtf8(texts::kExchangeMode), this);
    transferMode_ = new QRadioButton(QString::fromUtf8(texts::kTransferMode), this);
    // Checked before the toggled connection exists, so setup triggers no switchMode.
    exchangeMode_->setChecked(true);
    game_ = ShownOnly(QStringLiteral("游戏名称"), this);
    points_ = ShownOnly(QStringLiteral("积分总数"), this);
    obtainable_ = ShownOnly(QStringLiteral("可兑换银子"), this);
    silver_ = ShownOnly(QStringLiteral("您的银子"), this);
    // At most 10 digits; a value such as 9999999999 can still be typed, and the controller refuses
    // it as above the int32 range.
    amount_ = MakeDigitBox(10, this);
    amount_->setAccessibleName(QStringLiteral("划帐银子数"));
    receiver_ = new QLineEdit(this);
    // This caps characters; the controller separately checks the name's GBK byte count.
    receiver_->setMaxLength(20);
    receiver_->setAccessibleName(QStringLiteral("银子转入的用户名"));
    password_ = new QLineEdit(this);
    password_->setEchoMode(QLineEdit::Password);
    password_->setAccessibleName(QStringLiteral("您的密码"));

    auto* exchange = new QFormLayout;
    exchange->addRow(exchangeMode_);
    exchange->addRow(QStringLiteral("游戏名称："), game_);
    exchange->addRow(QStringLiteral("积分总数："), points_);
    exchange->addRow(new QLabel(QString::fromUtf8(texts::kMinimumNote), this));
    exchange->addRow(QStringLiteral("可兑换银子："), obtainable_);
    auto* transfer = new QFormLayout;
    transfer->addRow(transferMode_);
    transfer->addRow(QStringLiteral("您的银子："), silver_);
    transfer->addRow(QStringLiteral("划帐银子数："), amount_);
    transfer->addRow(QStringLiteral("转入用户名："), receiver_);
    transfer->addRow(QStringLiteral("您的密码："), password_);
    transfer->addRow(new QLabel(QString::fromUtf8(texts::kTransferNote), this));
    QWidget* buttons = makeButtons(QStringLiteral("确  定"), [this] { controller_.ok(); });
    // true maps to kExchange and false to kTransfer, so the one signal covers both buttons.
    connect(exchangeMode_, &QRadioButton::toggled, this, [this](bool on) {
        controller_.switchMode(on ? PointsExchangeController::Mode::kExchange
                                  : PointsExchangeController::Mode::kTransfer);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(exchange);
    layout->addLayout(transfer);
    layout->addWidget(new QLabel(QString::fromUtf8(texts::kFeeNote), this));
    layout->addWidget(buttons);
    // Connected before open(), since open() can send the points query whose reply must reach the
    // controller.
    connectReplies(controller_);
    controller_.open();
    exchangeMode_->setFocus();
}

void PointsExchangeDialog::setPoints(const QString& points, const QString& obtainable) {
    points_->setText(points);
    obtainable_->setText(obtainable);
}

void PointsExchangeDialog::setExchangeEnabled(bool enabled) {
    // The game, points and obtainable boxes are enabled or disabled together, for example disabled
    // outside a room.
    for (QWidget* w : {static_cast<QWidget*>(game_), static_cast<QWidget*>(points_),
                       static_cast<QWidget*>(obtainable_)})
        w->setEnabled(enabled);
}

void PointsExchangeDialog::setTransferEnabled(bool enabled) {
    for (QLineEdit* w : {amount_, receiver_, password_}) w->setEnabled(enabled);
}

}  // namespace hall::account
