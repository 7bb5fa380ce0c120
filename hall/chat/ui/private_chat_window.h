#pragma once
// A private chat window (one per partner): the output with faces, the input (200 characters,
// Ctrl+Enter sends), and the buttons "发送", "表情", "关闭", "颜色", "屏蔽"/"解除", "清屏".
// Closing deletes the window. The rules live in PrivateChatController.
#include <QWidget>
#include <functional>
#include <memory>

#include "hall/chat/logic/chat_ports.h"
#include "hall/chat/logic/private_chat_controller.h"

class QPlainTextEdit;
class QPushButton;

namespace hall::chat {

class PrivateChatOutput;
class FacePicker;

class PrivateChatWindow : public QWidget, public PrivateChatView {
    Q_OBJECT
  public:
    PrivateChatWindow(const QString& partner, RoomChatController& chat, const QString& facesFolder,
                      std::function<void(const QString&)> opener, QWidget* parent = nullptr);
    ~PrivateChatWindow() override;

    PrivateChatController& controller() { return *controller_; }
    PrivateChatOutput* output() const { return output_; }
    QPlainTextEdit* input() const { return input_; }
    FacePicker* facePicker() const { return picker_; }
    QPushButton* blockButton() const { return block_; }

    // PrivateChatView
    void appendLine(const StyledLine& line, int memberLevel) override;
    QString inputText() const override;
    void clearInput() override;
    void appendToInput(const QString& text) override;
    void clearOutput() override;
    void setBlockButtonText(const QString& text) override;
    void hideFacePicker() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void limitInput();

    std::unique_ptr<PrivateChatController> controller_;
    PrivateChatOutput* output_ = nullptr;
    QPlainTextEdit* input_ = nullptr;
    FacePicker* picker_ = nullptr;
    QPushButton* block_ = nullptr;
};

}  // namespace hall::chat
