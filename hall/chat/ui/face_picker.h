#pragma once
// The face picker: three pages ("非会员", "蓝钻", "黄钻") of 54 faces in a 9 × 6 grid. A face
// under the mouse or the keyboard focus plays its animation; choosing one reports (page,
// number) and hides the picker, as does losing the focus to another window.
#include <QFrame>
#include <QList>

class QButtonGroup;
class QMovie;
class QStackedWidget;
class QToolButton;

namespace hall::chat {

class FacePicker : public QFrame {
    Q_OBJECT
  public:
    FacePicker(const QString& facesFolder, QWidget* parent = nullptr);

    void showPage(int page);
    int page() const { return page_; }
    QToolButton* faceButton(int page, int number) const;

  signals:
    void faceChosen(int page, int number);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void animate(QToolButton* button, bool on);

    QString folder_;
    int page_ = 0;
    QStackedWidget* pages_ = nullptr;
    QList<QToolButton*> tabs_;
    QList<QToolButton*> faces_;  // page * 54 + number
    QMovie* playing_ = nullptr;
    QToolButton* playingButton_ = nullptr;
};

}  // namespace hall::chat
