/*
 * Builds one private chat window and forwards its buttons, face picks and Ctrl+Enter to a
 * PrivateChatController, which drives the window back through the PrivateChatView methods below.
 * The controller is created before any widget, but it is told to initialise only after every
 * widget is built and connected. The input is trimmed to kWhisperMaxChars on each change, and the
 * face picker is toggled by its button and hidden when the focus leaves it.
 */
#include "hall/chat/ui/private_chat_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "hall/chat/ui/chat_output.h"
#include "hall/chat/ui/face_picker.h"
#include "hall/shell/ui/hall_icon.h"

namespace hall::chat {

namespace {

// The accessible name mirrors the label, so screen readers announce the same word the user sees.
QPushButton* Button(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setAccessibleName(text);
    return b;
}

}  // namespace

PrivateChatWindow::PrivateChatWindow(const QString& partner, RoomChatController& chat,
                                     const QString& facesFolder,
                                     std::function<void(const QString&)> opener, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    // The controller gets this window as its view before any widget exists; only title() is read
    // from it here.
    controller_ = std::make_unique<PrivateChatController>(partner, chat, *this);
    setObjectName(QStringLiteral("privateChat"));
    setWindowTitle(controller_->title());
    setAccessibleName(controller_->title());
    resize(420, 360);

    output_ = new PrivateChatOutput(facesFolder, std::move(opener), this);
    output_->setAccessibleName(QStringLiteral("聊天内容"));
    input_ = new QPlainTextEdit(this);
    input_->setAccessibleName(QStringLiteral("聊天输入"));
    input_->setTabChangesFocus(true);
    input_->setMaximumHeight(70);
    // The filter lets eventFilter catch Ctrl+Enter before the text edit turns it into a newline.
    input_->installEventFilter(this);

    auto* send = Button(QStringLiteral("发送"), this);
    auto* faces = Button(QStringLiteral("表情"), this);
    auto* close = Button(QStringLiteral("关闭"), this);
    auto* colour = Button(QStringLiteral("颜色"), this);
    block_ = Button(QStringLiteral("屏蔽"), this);
    auto* clear = Button(QStringLiteral("清屏"), this);

    picker_ = new FacePicker(facesFolder, this);
    picker_->hide();

    auto* tools = new QHBoxLayout;
    tools->addWidget(faces);
    tools->addWidget(colour);
    tools->addWidget(block_);
    tools->addWidget(clear);
    tools->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(send);
    buttons->addWidget(close);
    auto* column = new QVBoxLayout(this);
    column->addWidget(output_, 1);
    column->addWidget(picker_);
    column->addLayout(tools);
    column->addWidget(input_);
    column->addLayout(buttons);

    connect(send, &QPushButton::clicked, this, [this] {
        controller_->sendPressed();
        input_->setFocus();
    });
    connect(faces, &QPushButton::clicked, this,
            [this] { picker_->setVisible(!picker_->isVisible()); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(colour, &QPushButton::clicked, this, [this] { controller_->colourPressed(); });
    connect(block_, &QPushButton::clicked, this, [this] { controller_->blockPressed(); });
    connect(clear, &QPushButton::clicked, this, [this] { controller_->clearPressed(); });
    connect(picker_, &FacePicker::faceChosen, this, [this](int page, int number) {
        controller_->faceChosen(page, number);
        input_->setFocus();
    });
    connect(input_, &QPlainTextEdit::textChanged, this, &PrivateChatWindow::limitInput);
    // The picker goes away once the focus moves elsewhere.
    connect(qApp, &QApplication::focusChanged, this, [this, faces](QWidget*, QWidget* now) {
        // A null `now` (the focus left the application) keeps the picker open. The faces button is
        // excluded so that clicking it toggles the picker, instead of hiding it first and then
        // showing it again.
        if (picker_->isVisible() && now && !picker_->isAncestorOf(now) && now != faces)
            picker_->hide();
    });
    setWindowIcon(HallIcon());
    // Called last, so anything the controller shows at start lands on fully built and connected
    // widgets.
    controller_->initialise();
}

PrivateChatWindow::~PrivateChatWindow() = default;

void PrivateChatWindow::appendLine(const StyledLine& line, int memberLevel) {
    output_->appendLine(line, memberLevel);
}

QString PrivateChatWindow::inputText() const { return input_->toPlainText(); }

void PrivateChatWindow::clearInput() {
    input_->clear();
    input_->setFocus();
}

// The cursor goes to the end first, so inserted text such as a chosen face is appended after what
// was typed rather than at the caret.
void PrivateChatWindow::appendToInput(const QString& text) {
    input_->moveCursor(QTextCursor::End);
    input_->insertPlainText(text);
}

void PrivateChatWindow::clearOutput() { output_->clear(); }

void PrivateChatWindow::setBlockButtonText(const QString& text) {
    // The accessible name follows the text when the controller switches the button's label.
    block_->setText(text);
    block_->setAccessibleName(text);
}

void PrivateChatWindow::hideFacePicker() { picker_->hide(); }

bool PrivateChatWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == input_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Return or Enter with Ctrl sends, and returning true swallows the key so no newline
        // is inserted. Plain Enter falls through and adds a line break.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & Qt::ControlModifier)) {
            controller_->sendPressed();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PrivateChatWindow::limitInput() {
    const QString text = input_->toPlainText();
    if (text.size() <= kWhisperMaxChars) return;
    // The blocker stops setPlainText from firing textChanged and re-entering this method.
    // setPlainText also resets the cursor, hence the move to the end. A 230-character paste
    // against a 200 limit keeps its first 200.
    const QSignalBlocker block(input_);
    input_->setPlainText(text.left(kWhisperMaxChars));
    input_->moveCursor(QTextCursor::End);
}

}  // namespace hall::chat
