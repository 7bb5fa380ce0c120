#pragma once
// The hall's own title bar: the title drawn on a blue band, the player's silver with the
// account menu beside it, and the minimise, maximise and exit buttons. Dragging the band moves the window; a double click
// maximises or restores it.
#include <QWidget>

class QLabel;
class QToolButton;

namespace hall::frame {

class TitleBar : public QWidget {
    Q_OBJECT
  public:
    explicit TitleBar(const QString& title, QWidget* parent = nullptr);
    QString title() const { return title_; }
    // The player's silver, shown beside the buttons.
    void setSilverText(const QString& text);
    QString silverText() const;

  signals:
    void minimiseClicked();
    void maximiseClicked();
    void exitClicked();
    // The account menu's entries.
    void exchangeRequested();
    void personalInfoRequested();
    void rechargeRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QToolButton* addButton(const char* objectName, const QString& text, const QString& name);

    QString title_;
    QLabel* silver_ = nullptr;
};

}  // namespace hall::frame
