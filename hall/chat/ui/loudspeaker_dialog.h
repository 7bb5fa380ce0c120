#pragma once
// The loudspeaker dialog: the text (at most 200 characters, with the count of what is left),
// the colour chooser, the page where loudspeakers are bought, and the price notes.
#include <QDialog>
#include <functional>

#include "hall/chat/logic/styled_line.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace hall::chat {

class LoudspeakerDialog : public QDialog {
    Q_OBJECT
  public:
    using Opener = std::function<void(const QString&)>;

    LoudspeakerDialog(QString buyPage, Opener opener, QWidget* parent = nullptr);

    // Runs the dialog; on OK the text and the colour are set and true returned.
    static bool Run(QWidget* parent, const QString& buyPage, Opener opener, QString& text,
                    ColorRef& colour);

    QString text() const;
    ColorRef colour() const { return colour_; }
    void setColour(ColorRef colour);
    QPlainTextEdit* textArea() const { return text_; }
    QLabel* remainingLabel() const { return remaining_; }
    QPushButton* sendButton() const { return send_; }
    QPushButton* colourButton() const { return colourButton_; }
    // Where the refusal goes (tests); empty: a message box.
    void setMessageSink(std::function<void(const QString&)> sink) { sink_ = std::move(sink); }

  private:
    void textChanged();
    void chooseColour();
    void sendPressed();

    QString buyPage_;
    Opener opener_;
    std::function<void(const QString&)> sink_;
    ColorRef colour_ = kWhite;
    QPlainTextEdit* text_ = nullptr;
    QLabel* remaining_ = nullptr;
    QLabel* sample_ = nullptr;
    QPushButton* send_ = nullptr;
    QPushButton* colourButton_ = nullptr;
};

}  // namespace hall::chat
