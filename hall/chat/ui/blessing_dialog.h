#pragma once
// The blessing dialog: one or two receivers by name or by user number, the blessing chosen from
// the catalogue's tree, and the price notes. On OK its result goes to the room chat's
// sendBlessing.
#include <QDialog>
#include <functional>

#include "hall/chat/logic/broadcast_forms.h"
#include "net/messages/chat.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace hall::chat {

struct BlessingChoice {
    net::chat::ReceiverKind kind = net::chat::ReceiverKind::kByName;
    QString receiver, secondReceiver;
    int blessing = kNoBlessingChosen;
};

class BlessingDialog : public QDialog {
    Q_OBJECT
  public:
    BlessingDialog(const QList<BlessingGroupNode>& tree, QWidget* parent = nullptr);

    BlessingChoice choice() const;
    // Where refusals go (tests); empty: a message box.
    void setMessageSink(std::function<void(const QString&)> sink) { sink_ = std::move(sink); }

    QRadioButton* byNameButton() const { return byName_; }
    QRadioButton* byNumberButton() const { return byNumber_; }
    QLineEdit* nameBox(int i) const { return names_[i]; }
    QLineEdit* numberBox(int i) const { return numbers_[i]; }
    QTreeWidget* tree() const { return tree_; }
    QPushButton* sendButton() const { return send_; }

  private:
    void setKind(net::chat::ReceiverKind kind);
    void numberEdited(QLineEdit* box);
    void sendPressed();
    void refuse(const QString& text);

    std::function<void(const QString&)> sink_;
    net::chat::ReceiverKind kind_ = net::chat::ReceiverKind::kByName;
    int chosen_ = kNoBlessingChosen;
    QRadioButton* byName_ = nullptr;
    QRadioButton* byNumber_ = nullptr;
    QLineEdit* names_[2] = {};
    QLineEdit* numbers_[2] = {};
    QTreeWidget* tree_ = nullptr;
    QPushButton* send_ = nullptr;
};

}  // namespace hall::chat
