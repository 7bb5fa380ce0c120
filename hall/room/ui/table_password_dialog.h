#pragma once
// The table password prompt: "请输入此桌的密码：" with OK and Cancel.
#include <QDialog>
#include <optional>

class QLineEdit;

namespace hall::room {

class TablePasswordDialog : public QDialog {
    Q_OBJECT
  public:
    explicit TablePasswordDialog(QWidget* parent = nullptr);
    QString password() const;
    QLineEdit* edit() const { return edit_; }

    // The entered text, or nullopt when the user cancelled.
    static std::optional<QString> Ask(QWidget* parent);

  private:
    QLineEdit* edit_;
};

}  // namespace hall::room
