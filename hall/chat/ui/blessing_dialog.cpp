/*
 * Builds and runs the blessing dialog. Two radio buttons choose whether the name pair or the
 * number pair of receiver boxes is enabled. The tree's leaf items carry blessing numbers, and
 * selecting a leaf records the number in chosen_. On send, choice() collects the enabled pair and
 * the number, BlessingSendError judges them, and an empty error accepts the dialog; otherwise
 * refuse reports the error and the dialog stays open.
 */
#include "hall/chat/ui/blessing_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "hall/shell/logic/hall_title.h"
#include "hall/shell/ui/message_box.h"

namespace hall::chat {

namespace {

// Leaf items store their blessing number under this role; group items leave it unset, so isValid()
// tells the two apart.
constexpr int kNumberRole = Qt::UserRole + 1;
// QColor takes red, green, blue in order, while the COLORREF stores the same bytes in reverse
// order.
const QColor kTreeBackground(0xEF, 0xF8, 0xFF);  // COLORREF 0xFFF8EF

QLineEdit* Box(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setAccessibleName(name);
    return box;
}

}  // namespace

BlessingDialog::BlessingDialog(const QList<BlessingGroupNode>& groups, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("祝福"));
    setAccessibleName(QStringLiteral("祝福"));

    auto* receivers = new QGroupBox(QStringLiteral("接收方"), this);
    byName_ = new QRadioButton(QStringLiteral("用户名："), receivers);
    byName_->setAccessibleName(QStringLiteral("用户名"));
    byNumber_ = new QRadioButton(QStringLiteral("用户ID："), receivers);
    byNumber_->setAccessibleName(QStringLiteral("用户ID"));
    names_[0] = Box(QStringLiteral("接收方用户名1"), receivers);
    names_[1] = Box(QStringLiteral("接收方用户名2"), receivers);
    numbers_[0] = Box(QStringLiteral("接收方用户ID1"), receivers);
    numbers_[1] = Box(QStringLiteral("接收方用户ID2"), receivers);
    auto* grid = new QGridLayout(receivers);
    grid->addWidget(byName_, 0, 0);
    grid->addWidget(names_[0], 0, 1);
    grid->addWidget(names_[1], 0, 2);
    grid->addWidget(byNumber_, 1, 0);
    grid->addWidget(numbers_[0], 1, 1);
    grid->addWidget(numbers_[1], 1, 2);

    auto* content = new QGroupBox(QStringLiteral("祝福内容"), this);
    tree_ = new QTreeWidget(content);
    tree_->setHeaderHidden(true);
    tree_->setAccessibleName(QStringLiteral("祝福内容"));
    tree_->setStyleSheet(QStringLiteral("QTreeView { background: %1; color: red; }"
                                        "QTreeView::item { height: 20px; }")
                             .arg(kTreeBackground.name()));
    for (const BlessingGroupNode& group : groups) {
        auto* top = new QTreeWidgetItem(tree_, {group.name});
        for (const BlessingEntry& entry : group.entries) {
            auto* item = new QTreeWidgetItem(top, {entry.label});
            item->setData(0, kNumberRole, entry.number);
        }
    }
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->addWidget(tree_);

    send_ = new QPushButton(QStringLiteral("发 送"), this);
    send_->setAccessibleName(QStringLiteral("发送"));
    auto* cancel = new QPushButton(QStringLiteral("取 消"), this);
    cancel->setAccessibleName(QStringLiteral("取消"));

    auto* column = new QVBoxLayout(this);
    column->addWidget(receivers);
    column->addWidget(content, 1);
    for (const char* note :
         {"祝福使用需消耗一定数量银子。", "价格：5000银子每条。",
          "注意：如果您的用户名或对方用户名含色情，不文明或反动等信息，游戏中心将进行封号处理。",
          "用途：所有在线用户都能看到您发的祝福语。"}) {
        auto* label = new QLabel(QString::fromUtf8(note), this);
        label->setWordWrap(true);
        column->addWidget(label);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(send_);
    buttons->addWidget(cancel);
    column->addLayout(buttons);

    // textEdited fires only on user edits, so the programmatic clears in setKind and numberEdited
    // do not trigger the check again.
    for (QLineEdit* box : numbers_) {
        box->setMaxLength(kReceiverNumberMaxChars);
        connect(box, &QLineEdit::textEdited, this, [this, box] { numberEdited(box); });
    }
    connect(byName_, &QRadioButton::clicked, this,
            [this] { setKind(net::chat::ReceiverKind::kByName); });
    connect(byNumber_, &QRadioButton::clicked, this,
            [this] { setKind(net::chat::ReceiverKind::kByNumber); });
    // Selecting a group keeps the earlier leaf's number, and chosen_ stays kNoBlessingChosen until
    // a leaf is selected.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // A group leaves the choice as it was.
        if (item && item->data(0, kNumberRole).isValid())
            chosen_ = item->data(0, kNumberRole).toInt();
    });
    connect(send_, &QPushButton::clicked, this, &BlessingDialog::sendPressed);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // setChecked does not emit clicked, so setKind is called directly to enable the name boxes and
    // clear the rest.
    byName_->setChecked(true);
    setKind(net::chat::ReceiverKind::kByName);
}

// Every switch clears all four boxes, so receivers typed under one kind never carry over to the
// other.
void BlessingDialog::setKind(net::chat::ReceiverKind kind) {
    kind_ = kind;
    const bool byName = kind == net::chat::ReceiverKind::kByName;
    for (int i = 0; i < 2; ++i) {
        names_[i]->clear();
        numbers_[i]->clear();
        names_[i]->setEnabled(byName);
        numbers_[i]->setEnabled(!byName);
    }
    (byName ? names_[0] : numbers_[0])->setFocus();
}

// A rejected edit wipes the whole box rather than undoing the last keystroke.
void BlessingDialog::numberEdited(QLineEdit* box) {
    if (IsReceiverNumberText(box->text())) return;
    box->clear();
    box->setFocus();
}

BlessingChoice BlessingDialog::choice() const {
    // Only the enabled pair is read; the disabled pair was cleared when the kind was chosen.
    QLineEdit* const* boxes = kind_ == net::chat::ReceiverKind::kByName ? names_ : numbers_;
    return {kind_, boxes[0]->text(), boxes[1]->text(), chosen_};
}

void BlessingDialog::sendPressed() {
    const BlessingChoice c = choice();
    const QString error = BlessingSendError(c.receiver, c.secondReceiver, c.blessing);
    if (error.isEmpty()) return accept();
    refuse(error);
}

void BlessingDialog::refuse(const QString& text) {
    // With a sink set, the refusal text goes only to the sink and no message box is shown.
    if (sink_) return sink_(text);
    ShowMessageBox(this, HallTitle(), text, MessageIcon::Information);
}

}  // namespace hall::chat
