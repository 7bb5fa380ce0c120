#pragma once
// The small window a match room shows while the user waits to be seated: a turning ring of dots
// on a light blue-grey ground, centred in the table page.
#include <QWidget>

class QTimer;

namespace hall::room {

class TablePageWaiting : public QWidget {
    Q_OBJECT
  public:
    explicit TablePageWaiting(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {180, 64}; }
    int frame() const { return frame_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QTimer* timer_ = nullptr;
    int frame_ = 0;
};

}  // namespace hall::room
