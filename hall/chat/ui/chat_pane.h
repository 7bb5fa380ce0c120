#pragma once
// The room chat pane: the output area over a row with the input line and the buttons "发送",
// "小喇叭" and "联系管理". Enter in the input sends. The rules live in RoomChatController.
#include <QWidget>
#include <functional>

#include "hall/chat/logic/chat_ports.h"
#include "hall/chat/ui/chat_output.h"

class QLineEdit;
class QPushButton;

namespace hall::chat {

class RoomChatController;

struct ChatPaneOptions {
    // Opens links and pages; empty: the desktop's browser.
    LinkOpener opener;
    // Runs the loudspeaker dialog; empty: the real dialog. Returns false on cancel.
    std::function<bool(QWidget*, QString&, ColorRef&)> loudspeakerDialog;
    // Shows a message box; empty: an information box.
    std::function<void(QWidget*, const QString&)> information;
};

class ChatPane : public QWidget, public ChatPaneView {
    Q_OBJECT
  public:
    ChatPane(RoomChatController& controller, ChatPaneOptions options, QWidget* parent = nullptr);
    ~ChatPane() override;

    ChatOutput* output() const { return output_; }
    QLineEdit* input() const { return input_; }
    QPushButton* sendButton() const { return send_; }
    QPushButton* loudspeakerButton() const { return loudspeaker_; }
    QPushButton* contactButton() const { return contact_; }
    QSize sizeHint() const override { return {400, 250}; }

    // ChatPaneView
    void appendLine(const StyledLine& line) override { output_->appendLine(line); }
    QString inputText() const override;
    void clearInput() override;
    void showInformation(const QString& text) override;

  private:
    void enterPressed();
    void loudspeakerPressed();
    void open(const QString& url);

    RoomChatController& controller_;
    ChatPaneOptions options_;
    ChatOutput* output_ = nullptr;
    QLineEdit* input_ = nullptr;
    QPushButton* send_ = nullptr;
    QPushButton* loudspeaker_ = nullptr;
    QPushButton* contact_ = nullptr;
};

}  // namespace hall::chat
