/*
 * A modal dialog for composing a loudspeaker message: a text area capped at the loudspeaker
 * character limit, a live count of characters left, a colour swatch with a picker, and a send
 * button that validates before accepting. Run shows the dialog and hands back the text and colour
 * only on acceptance. The buy button opens the purchase page through the given opener or the
 * desktop shell.
 */
#include "hall/chat/ui/loudspeaker_dialog.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "hall/chat/logic/broadcast_forms.h"
#include "hall/shell/logic/hall_title.h"
#include "hall/shell/ui/message_box.h"
#include "platform/shell_open.h"

namespace hall::chat {

namespace {

constexpr ColorRef kFigureColour = 0x397B39;  // the count and the characters left

QColor ColourOf(ColorRef c) {
    const Rgb rgb = RgbOf(c);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Bold 14-pixel text in kFigureColour, set through the palette's WindowText role.
QLabel* FigureLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(14);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, ColourOf(kFigureColour));
    label->setPalette(p);
    return label;
}

QPushButton* Button(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    // Spaces are dropped, so "发 送" is announced as "发送".
    b->setAccessibleName(text.simplified().remove(u' '));
    return b;
}

}  // namespace

LoudspeakerDialog::LoudspeakerDialog(QString buyPage, Opener opener, QWidget* parent)
    : QDialog(parent), buyPage_(std::move(buyPage)), opener_(std::move(opener)) {
    setWindowTitle(QStringLiteral("小喇叭"));
    setAccessibleName(QStringLiteral("小喇叭"));

    auto* count = FigureLabel(QStringLiteral("0"), this);
    count->setObjectName(QStringLiteral("loudspeakerCount"));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("loudspeakerText"));
    text_->setAccessibleName(QStringLiteral("小喇叭内容"));
    // Tab moves focus out of the area instead of inserting a tab character.
    text_->setTabChangesFocus(true);
    remaining_ = FigureLabel(QString::number(kLoudspeakerMaxChars), this);
    remaining_->setObjectName(QStringLiteral("loudspeakerRemaining"));
    sample_ = new QLabel(QStringLiteral("  "), this);
    // Auto-fill paints the label's Window colour, so this blank label acts as the swatch that
    // setColour updates.
    sample_->setAutoFillBackground(true);
    sample_->setFixedWidth(24);
    sample_->setAccessibleName(QStringLiteral("颜色"));

    auto* faces = Button(QStringLiteral("选择表情"), this);
    colourButton_ = Button(QStringLiteral("选择颜色"), this);
    auto* buy = Button(QStringLiteral("购买小喇叭"), this);
    send_ = Button(QStringLiteral("发 送"), this);
    send_->setObjectName(QStringLiteral("loudspeakerSend"));
    auto* cancel = Button(QStringLiteral("取 消"), this);
    faces->setEnabled(false);  // no face page for loudspeaker lines

    auto* column = new QVBoxLayout(this);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("您已购买的小喇叭个数："), this));
    countRow->addWidget(count);
    countRow->addStretch();
    column->addLayout(countRow);
    column->addWidget(text_, 1);
    auto* leftRow = new QHBoxLayout;
    leftRow->addWidget(new QLabel(QStringLiteral("您还可以输入"), this));
    leftRow->addWidget(remaining_);
    leftRow->addWidget(new QLabel(QStringLiteral("字符。"), this));
    leftRow->addStretch();
    leftRow->addWidget(sample_);
    leftRow->addWidget(faces);
    leftRow->addWidget(colourButton_);
    column->addLayout(leftRow);
    for (const char* note :
         {"注：", "小喇叭使用需消耗一定数量银子。", "价格：2000银子每条。",
          "扣费方式：如用户帐号里有小喇叭道具，则先使用", "用道具；如没有，则直接从帐号处扣。",
          "用途：在此服务器下面所有的用户都能看到此小喇", "叭消息，且比普通消息醒目。",
          "说明：每条小喇叭消息内容不得超过200个字符。"}) {
        column->addWidget(new QLabel(QString::fromUtf8(note), this));
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(buy);
    buttons->addStretch();
    buttons->addWidget(send_);
    buttons->addWidget(cancel);
    column->addLayout(buttons);

    // Starts white, the same default that ChatPane passes in.
    setColour(kWhite);
    connect(text_, &QPlainTextEdit::textChanged, this, &LoudspeakerDialog::textChanged);
    connect(colourButton_, &QPushButton::clicked, this, &LoudspeakerDialog::chooseColour);
    connect(buy, &QPushButton::clicked, this, [this] {
        if (opener_) return opener_(buyPage_);
        ShellOpenUrl(buyPage_);
    });
    connect(send_, &QPushButton::clicked, this, &LoudspeakerDialog::sendPressed);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    text_->setFocus();
}

bool LoudspeakerDialog::Run(QWidget* parent, const QString& buyPage, Opener opener, QString& text,
                            ColorRef& colour) {
    LoudspeakerDialog dialog(buyPage, std::move(opener), parent);
    // On cancel the out values are left untouched.
    if (dialog.exec() != QDialog::Accepted) return false;
    text = dialog.text();
    colour = dialog.colour();
    return true;
}

QString LoudspeakerDialog::text() const { return text_->toPlainText(); }

void LoudspeakerDialog::setColour(ColorRef colour) {
    colour_ = colour;
    QPalette p = sample_->palette();
    p.setColor(QPalette::Window, ColourOf(colour));
    sample_->setPalette(p);
}

void LoudspeakerDialog::textChanged() {
    // The area holds at most 200 characters: what goes beyond is cut off again.
    const QString text = text_->toPlainText();
    if (text.size() > kLoudspeakerMaxChars) {
        // The blocker stops setPlainText from re-entering this slot through textChanged.
        const QSignalBlocker block(text_);
        // Example: with a limit of 200, a paste that brings the text to 250 characters keeps only
        // the first 200.
        text_->setPlainText(text.left(kLoudspeakerMaxChars));
        // setPlainText puts the cursor at the start, so it is moved back to the end for further
        // typing.
        text_->moveCursor(QTextCursor::End);
    }
    // Computed from the trimmed text, so the figure matches what the area now holds.
    remaining_->setText(QString::number(LoudspeakerCharsLeft(text_->toPlainText())));
}

void LoudspeakerDialog::chooseColour() {
    const Rgb now = RgbOf(colour_);
    const QColor chosen = QColorDialog::getColor(QColor(now.red, now.green, now.blue), this,
                                                 QStringLiteral("选择颜色"));
    // A cancelled picker returns an invalid colour, which keeps the current one.
    if (chosen.isValid()) setColour(ColorRefOf({chosen.red(), chosen.green(), chosen.blue()}));
}

void LoudspeakerDialog::sendPressed() {
    const QString error = LoudspeakerSendError(text());
    // An empty error means the text passes and the dialog closes as accepted.
    if (error.isEmpty()) return accept();
    // sink_, when set, gets the error instead of a message box; either way the dialog stays open
    // for correction.
    if (sink_) return sink_(error);
    ShowMessageBox(this, HallTitle(), error, MessageIcon::Information);
}

}  // namespace hall::chat
