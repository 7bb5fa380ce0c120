#pragma once
// The find-user dialog ("查找玩家"): by name or by user number (digits only, at most six; any
// other character clears the box). OK with an empty box asks for a text and stays open.
#include <QDialog>

#include "hall/shell/ui/notice_dialog.h"

class QLineEdit;
class QRadioButton;

namespace hall::room {

class FindUserDialog : public QDialog {
    Q_OBJECT
  public:
    explicit FindUserDialog(NoticeHooks hooks = {}, QWidget* parent = nullptr);

    bool byNumber() const;
    // The text of the selected mode's box.
    QString text() const;

    QRadioButton* nameMode() const { return nameMode_; }
    QRadioButton* numberMode() const { return numberMode_; }
    QLineEdit* nameEdit() const { return nameEdit_; }
    QLineEdit* numberEdit() const { return numberEdit_; }

  private:
    void modeChanged();
    void numberEdited(const QString& text);
    void okClicked();

    NoticeHooks hooks_;
    QRadioButton* nameMode_;
    QRadioButton* numberMode_;
    QLineEdit* nameEdit_;
    QLineEdit* numberEdit_;
};

// The compact notice of the find dialog (5 s, OK only, icon 4).
NoticeOptions FindUserNotice(const QString& text);

}  // namespace hall::room
