/*
 * A room chat widget: an output view above a line edit and three buttons, wired to a
 * RoomChatController that it registers with on construction and unregisters from on destruction.
 * Presses go to the controller, and the controller calls back through the ChatPaneView methods to
 * read and clear the input, append lines and show messages. Link opening, the loudspeaker dialog
 * and message boxes can each be replaced through ChatPaneOptions, falling back to the desktop
 * browser, the real dialog and a standard box.
 */
#include "hall/chat/ui/chat_pane.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "hall/chat/logic/room_chat_controller.h"
#include "hall/chat/ui/loudspeaker_dialog.h"
#include "hall/shell/logic/hall_title.h"
#include "hall/shell/ui/message_box.h"
#include "platform/shell_open.h"

namespace hall::chat {

ChatPane::ChatPane(RoomChatController& controller, ChatPaneOptions options, QWidget* parent)
    : QWidget(parent), controller_(controller), options_(std::move(options)) {
    setObjectName(QStringLiteral("chatPane"));
    setAccessibleName(QStringLiteral("聊天"));

    // Links in the output go through open, so they follow the same opener as the buttons.
    output_ = new ChatOutput([this](const QString& url) { open(url); }, this);
    output_->setObjectName(QStringLiteral("chatOutput"));
    output_->setAccessibleName(QStringLiteral("聊天内容"));

    input_ = new QLineEdit(this);
    input_->setObjectName(QStringLiteral("chatInput"));
    input_->setAccessibleName(QStringLiteral("聊天输入"));
    send_ = new QPushButton(QStringLiteral("发送"), this);
    send_->setObjectName(QStringLiteral("chatSend"));
    send_->setAccessibleName(QStringLiteral("发送"));
    loudspeaker_ = new QPushButton(QStringLiteral("小喇叭"), this);
    loudspeaker_->setObjectName(QStringLiteral("chatLoudspeaker"));
    loudspeaker_->setAccessibleName(QStringLiteral("小喇叭"));
    contact_ = new QPushButton(QStringLiteral("联系管理"), this);
    contact_->setObjectName(QStringLiteral("chatContact"));
    contact_->setAccessibleName(QStringLiteral("联系管理"));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 lets the input take the row's spare width while the buttons keep their size.
    row->addWidget(input_, 1);
    row->addWidget(send_);
    row->addWidget(loudspeaker_);
    row->addWidget(contact_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(output_, 1);
    column->addLayout(row);

    connect(input_, &QLineEdit::returnPressed, this, &ChatPane::enterPressed);
    connect(send_, &QPushButton::clicked, this, [this] { controller_.sendPressed(); });
    connect(loudspeaker_, &QPushButton::clicked, this, &ChatPane::loudspeakerPressed);
    connect(contact_, &QPushButton::clicked, this, [this] { open(controller_.suggestionPage()); });
    // Registering last means the controller only sees a fully built pane.
    controller_.setPane(this);
}

// Unregisters so that the controller never calls a destroyed pane.
ChatPane::~ChatPane() { controller_.setPane(nullptr); }

QString ChatPane::inputText() const { return input_->text(); }

void ChatPane::clearInput() { input_->clear(); }

void ChatPane::showInformation(const QString& text) {
    if (options_.information) return options_.information(this, text);
    ShowMessageBox(this, HallTitle(), text, MessageIcon::Information);
}

void ChatPane::enterPressed() {
    // As a click would: the button has the focus while it sends, then the input again.
    send_->setFocus();
    controller_.sendPressed();
    input_->setFocus();
}

void ChatPane::loudspeakerPressed() {
    // When room chat is not allowed, the press does nothing and no dialog opens.
    if (!controller_.roomChatAllowed()) return;
    QString text;
    // text and colour are out values; they reach the controller only when the dialog is accepted.
    ColorRef colour = kWhite;
    const bool accepted = options_.loudspeakerDialog
                              ? options_.loudspeakerDialog(this, text, colour)
                              : LoudspeakerDialog::Run(this, controller_.buyLoudspeakerPage(),
                                                       options_.opener, text, colour);
    if (accepted) controller_.loudspeakerChosen(text, colour);
}

void ChatPane::open(const QString& url) {
    if (options_.opener) return options_.opener(url);
    ShellOpenUrl(url);
}

}  // namespace hall::chat
